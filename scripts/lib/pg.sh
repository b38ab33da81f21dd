# A throwaway PostgreSQL cluster for tests and benchmarks. Sourced, not run.
# pg_start sets ESD_PG_URL; pg_stop (also called from the caller's trap) stops and removes it.
# The server binaries are looked up when the cluster starts, not when this file is sourced: on a
# new machine they are installed in between, by ensure_packages.

PG_BIN=""

pg_find_bin() {
    PG_BIN=$(printf '%s\n' /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
    if [ ! -x "$PG_BIN/initdb" ]; then
        echo "PostgreSQL server binaries not found in /usr/lib/postgresql/*/bin" >&2
        return 1
    fi
}

pg_start() {
    pg_find_bin || return 1
    pg_runner
    PG_DIR=$(mktemp -d /tmp/esd-pg.XXXXXX)
    chmod 755 "$PG_DIR"
    if [ "$(id -u)" -eq 0 ]; then
        id postgres >/dev/null 2>&1 || useradd --system --no-create-home postgres
        chown postgres "$PG_DIR"
    fi
    PG_PORT=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])' 2>/dev/null || echo $((20000 + RANDOM % 30000)))
    "${PG_RUN[@]}" "$PG_BIN/initdb" -D "$PG_DIR/data" -A trust -E UTF8 --no-locale -N -U esd >/dev/null ||
        return 1
    pg_server_start || { cat "$PG_DIR/log" >&2; return 1; }
    export ESD_PG_URL="postgresql://esd@127.0.0.1:$PG_PORT/postgres"
}

# The server runs as postgres when the caller is root (initdb refuses root), else as the caller.
pg_runner() {
    PG_RUN=()
    if [ "$(id -u)" -eq 0 ]; then PG_RUN=(runuser -u postgres --); fi
}

# Starts the server of the cluster in PG_DIR on PG_PORT (PG_BIN and PG_RUN set), again after a stop.
pg_server_start() {
    "${PG_RUN[@]}" "$PG_BIN/pg_ctl" -D "$PG_DIR/data" -l "$PG_DIR/log" -w -o \
        "-c listen_addresses=127.0.0.1 -p $PG_PORT -k $PG_DIR -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" \
        start >/dev/null
}

# Stops that server as an administrator's restart does: every session is ended (57P01).
pg_server_stop() {
    "${PG_RUN[@]}" "$PG_BIN/pg_ctl" -D "$PG_DIR/data" -m fast -w stop >/dev/null
}

pg_stop() {
    if [ -n "${PG_DIR:-}" ] && [ -d "$PG_DIR" ]; then
        "${PG_RUN[@]}" "$PG_BIN/pg_ctl" -D "$PG_DIR/data" -m immediate -w stop >/dev/null 2>&1 || true
        rm -rf "$PG_DIR"
    fi
}
