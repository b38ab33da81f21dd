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
    local user=postgres
    if [ "$(id -u)" -ne 0 ]; then user=$(id -un); fi
    PG_DIR=$(mktemp -d /tmp/esd-pg.XXXXXX)
    chmod 755 "$PG_DIR"
    if [ "$(id -u)" -eq 0 ]; then
        id "$user" >/dev/null 2>&1 || useradd --system --no-create-home "$user"
        chown "$user" "$PG_DIR"
    fi
    local run=()
    [ "$(id -u)" -eq 0 ] && run=(runuser -u "$user" --)
    PG_PORT=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])' 2>/dev/null || echo $((20000 + RANDOM % 30000)))
    "${run[@]}" "$PG_BIN/initdb" -D "$PG_DIR/data" -A trust -E UTF8 --no-locale -N -U esd >/dev/null ||
        return 1
    "${run[@]}" "$PG_BIN/pg_ctl" -D "$PG_DIR/data" -l "$PG_DIR/log" -w -o \
        "-c listen_addresses=127.0.0.1 -p $PG_PORT -k $PG_DIR -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" \
        start >/dev/null || { cat "$PG_DIR/log" >&2; return 1; }
    PG_RUN=("${run[@]}")
    export ESD_PG_URL="postgresql://esd@127.0.0.1:$PG_PORT/postgres"
}

pg_stop() {
    if [ -n "${PG_DIR:-}" ] && [ -d "$PG_DIR" ]; then
        "${PG_RUN[@]}" "$PG_BIN/pg_ctl" -D "$PG_DIR/data" -m immediate -w stop >/dev/null 2>&1 || true
        rm -rf "$PG_DIR"
    fi
}
