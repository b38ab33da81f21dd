#!/usr/bin/env bash
# Checks of the shell scripts' own behaviour. Usage: scripts-check.sh CASE
#   failure-report   a failing command in a script names itself, its place and its exit status
#   pg-source        sourcing lib/pg.sh on a machine without PostgreSQL yet does not end the script
#   pg-cluster-term  scripts/pg-cluster stops its cluster and exits at once on TERM
#   pg-cluster-int   the same on INT
# Exit 77 means the case cannot run here (skipped).
set -uo pipefail
SCRIPTS=$(cd "$(dirname "$0")/../../scripts" && pwd)
WORK=$(mktemp -d /tmp/esd-scripts-check.XXXXXX)
trap 'rm -rf "$WORK"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

failure_report() {
    cat > "$WORK/failing" <<SCRIPT
#!/usr/bin/env bash
set -euo pipefail
source "$SCRIPTS/lib/common.sh"
helper() { ls /nonexistent-esd-folder >/dev/null; }
helper
echo "not reached"
SCRIPT
    bash "$WORK/failing" > "$WORK/out" 2> "$WORK/err"
    local status=$?
    cat "$WORK/err"
    [ "$status" -ne 0 ] || fail "the failing script exited 0"
    grep -q "not reached" "$WORK/out" && fail "the script went on after the failure"
    grep -q "FAILED (exit $status)" "$WORK/err" || fail "no exit status in the report"
    grep -q "ls /nonexistent-esd-folder" "$WORK/err" || fail "the failed command is not named"
    grep -q "failing:4" "$WORK/err" || fail "the failed line is not named"
}

pg_source() {
    # Hides the server binaries in a private mount namespace, as on a machine where
    # ensure_packages has not run yet.
    [ "$(id -u)" -eq 0 ] && command -v unshare >/dev/null || { echo "needs root and unshare"; exit 77; }
    [ -d /usr/lib/postgresql ] || { echo "no /usr/lib/postgresql to hide"; exit 77; }
    # A chroot whose root is no mount point cannot make its mounts private.
    unshare --mount true 2>/dev/null || { echo "no private mount namespace here"; exit 77; }
    unshare --mount bash -c "
        mount -t tmpfs none /usr/lib/postgresql || exit 77
        set -euo pipefail
        source '$SCRIPTS/lib/common.sh'
        source '$SCRIPTS/lib/pg.sh'
        echo sourced
        if pg_start; then echo started; else echo refused; fi
    " > "$WORK/out" 2> "$WORK/err"
    local status=$?
    [ "$status" -eq 77 ] && exit 77
    cat "$WORK/out" "$WORK/err"
    grep -q sourced "$WORK/out" || fail "sourcing lib/pg.sh ended the script (exit $status)"
    grep -q refused "$WORK/out" || fail "pg_start without binaries did not fail"
    grep -q "PostgreSQL server binaries not found" "$WORK/err" || fail "pg_start did not say what is missing"
}

port_open() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

pg_cluster_signal() {
    local signal=$1
    # A background job of a script starts with INT ignored; restore the default as a terminal would.
    env --default-signal="$signal" "$SCRIPTS/pg-cluster" > "$WORK/url" 2> "$WORK/err" &
    local pid=$! url="" i
    for i in $(seq 300); do
        url=$(head -n 1 "$WORK/url")
        [ -n "$url" ] && break
        kill -0 "$pid" 2>/dev/null || { cat "$WORK/err"; fail "pg-cluster ended before printing its URL"; }
        sleep 0.1
    done
    [ -n "$url" ] || { kill -KILL "$pid"; fail "no URL after 30 s"; }
    local port=${url##*:}; port=${port%%/*}
    port_open "$port" || fail "nothing listens on $port"
    kill -"$signal" "$pid"
    for i in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        kill -KILL "$pid"
        fail "pg-cluster still running 10 s after $signal"
    fi
    wait "$pid"
    echo "pg-cluster exited with status $? after $signal"
    port_open "$port" && fail "the cluster on $port still runs after $signal"
    return 0
}

case "${1:-}" in
    failure-report) failure_report ;;
    pg-source) pg_source ;;
    pg-cluster-term) pg_cluster_signal TERM ;;
    pg-cluster-int) pg_cluster_signal INT ;;
    *) echo "usage: $0 failure-report|pg-source|pg-cluster-term|pg-cluster-int" >&2; exit 2 ;;
esac
echo "ok: $1"
