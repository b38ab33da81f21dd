# A private CUPS scheduler for the print tests: no root needed, listens only on a socket inside a
# temporary folder, removed by cups_stop. Sourced, not run.
#
# Queues (names fixed, the tests rely on them):
#   EsdCapture   default queue; its backend copies every job as a PDF into $ESD_CUPS_JOBS
#   EsdCapture2  same backend, second device URI (for port matching); defaults: 2 copies,
#                landscape
#   EsdDiscard   discards every job
# Exports CUPS_SERVER and ESD_CUPS_JOBS.

ESD_CUPS_DIR=""
ESD_CUPS_PID=""

cups_fail() {
    echo "CUPS: $*" >&2
    [ -n "$ESD_CUPS_DIR" ] && [ -f "$ESD_CUPS_DIR/log/error_log" ] &&
        tail -n 20 "$ESD_CUPS_DIR/log/error_log" >&2
    return 1
}

cups_start() {
    local cupsd sysroot
    cupsd=$(command -v cupsd || echo /usr/sbin/cupsd)
    [ -x "$cupsd" ] || { cups_fail "cupsd not found (package cups-daemon)"; return 1; }
    sysroot=/usr/lib/cups
    [ -d "$sysroot/filter" ] || { cups_fail "$sysroot/filter missing"; return 1; }

    ESD_CUPS_DIR=$(mktemp -d /tmp/esd-cups.XXXXXX) || { cups_fail "no temporary folder"; return 1; }
    local d=$ESD_CUPS_DIR
    mkdir -p "$d/etc/ppd" "$d/spool/tmp" "$d/cache" "$d/run" "$d/log" "$d/state" \
        "$d/bin/backend" "$d/jobs"
    local sub
    for sub in filter daemon driver monitor notifier cgi-bin; do
        [ -e "$sysroot/$sub" ] && ln -s "$sysroot/$sub" "$d/bin/$sub"
    done

    # Backends run as the scheduler's unprivileged user when it runs as root.
    cat >"$d/bin/backend/esdcapture" <<'BACKEND'
#!/bin/sh
# Copies each job into the folder named by the device URI (esdcapture:/folder), with the queue
# that took it, its copies and options beside it (job-N.options).
if [ $# -eq 0 ]; then
    echo 'direct esdcapture "Unknown" "Job capture"'
    exit 0
fi
dir=${DEVICE_URI#esdcapture:}
dir=${dir%%\?*}
out="$dir/job-$1.pdf"
if [ $# -ge 6 ]; then cat "$6" >"$out.part"; else cat >"$out.part"; fi || exit 1
printf 'queue=%s\ncopies=%s\n%s\n' "$PRINTER" "$4" "$5" >"$dir/job-$1.options"
chmod 644 "$out.part" "$dir/job-$1.options"
mv "$out.part" "$out"
BACKEND
    chmod 755 "$d/bin/backend/esdcapture"

    local user=lp group=lp
    [ "$(id -u)" -eq 0 ] || { user=$(id -un); group=$(id -gn); }
    chmod 755 "$d"
    chown "$user:$group" "$d/jobs" 2>/dev/null || true
    chmod 777 "$d/jobs"

    cat >"$d/etc/cups-files.conf" <<CONF
User $user
Group $group
SystemGroup root $(id -gn)
FileDevice Yes
ServerRoot $d/etc
ServerBin $d/bin
DataDir /usr/share/cups
DocumentRoot /usr/share/cups/doc-root
RequestRoot $d/spool
TempDir $d/spool/tmp
CacheDir $d/cache
StateDir $d/state
AccessLog $d/log/access_log
ErrorLog $d/log/error_log
PageLog $d/log/page_log
CONF
    cat >"$d/etc/cupsd.conf" <<CONF
Listen $d/run/cups.sock
Browsing Off
BrowseLocalProtocols none
WebInterface No
DefaultAuthType None
LogLevel warn
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF

    setsid "$cupsd" -f -c "$d/etc/cupsd.conf" -s "$d/etc/cups-files.conf" \
        >"$d/log/stdout" 2>&1 </dev/null &
    ESD_CUPS_PID=$!
    export CUPS_SERVER="$d/run/cups.sock"
    local i
    for i in $(seq 1 200); do
        lpstat -r >/dev/null 2>&1 && break
        if ! kill -0 "$ESD_CUPS_PID" 2>/dev/null; then
            cat "$d/log/stdout" >&2
            cups_fail "cupsd exited at start"
            return 1
        fi
        sleep 0.05
    done
    lpstat -r >/dev/null 2>&1 || { cups_fail "cupsd did not answer on $CUPS_SERVER"; return 1; }

    local q
    for q in "EsdCapture esdcapture:$d/jobs" "EsdCapture2 esdcapture:$d/jobs?second" \
        "EsdDiscard file:/dev/null"; do
        set -f
        set -- $q
        set +f
        # The scheduler may still be writing its local credentials when it first answers.
        for i in 1 2 3 4 5 6 7 8 9 10; do
            lpadmin -p "$1" -E -v "$2" -m raw >/dev/null 2>"$d/log/lpadmin" && break
            sleep 0.1
        done
        lpstat -v "$1" >/dev/null 2>&1 ||
            { cat "$d/log/lpadmin" >&2; cups_fail "lpadmin could not add queue $1"; return 1; }
    done
    lpadmin -p EsdCapture2 -o copies-default=2 -o orientation-requested-default=4 \
        >/dev/null 2>&1 || { cups_fail "lpadmin could not set the defaults of EsdCapture2"; return 1; }
    lpadmin -d EsdCapture >/dev/null 2>&1 || { cups_fail "lpadmin -d EsdCapture failed"; return 1; }
    export ESD_CUPS_JOBS="$d/jobs"
}

cups_stop() {
    if [ -n "$ESD_CUPS_PID" ]; then
        kill "$ESD_CUPS_PID" 2>/dev/null && wait "$ESD_CUPS_PID" 2>/dev/null
        ESD_CUPS_PID=""
    fi
    [ -n "$ESD_CUPS_DIR" ] && rm -rf "$ESD_CUPS_DIR"
    ESD_CUPS_DIR=""
}
