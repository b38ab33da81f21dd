# Shared by the scripts: failure report, root detection, package installation, the build.
# Sourced, not run.

# Under set -e a failing command would end the script without a word: name it, its place and
# its exit status. errtrace carries the trap into functions.
esd_report_failure() {
    local status=$1 command=$2 file=$3 line=$4
    echo "$(basename "$0"): FAILED (exit $status) at $file:$line: $command" >&2
}
set -o errtrace
trap 'esd_report_failure $? "$BASH_COMMAND" "${BASH_SOURCE[0]}" "$LINENO"' ERR

ESD_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs the Debian packages that are missing; quiet when everything is there.
ESD_PACKAGES=(build-essential cmake pkg-config libgtest-dev libgmock-dev libbenchmark-dev
    libsqlite3-dev sqlite3 libpq-dev postgresql-15 postgresql-client-15 qt6-base-dev
    libqt6sql6-sqlite libqt6sql6-psql libgl-dev xvfb xauth cups cups-client cups-filters
    poppler-utils fonts-dejavu-core procps libchm-dev fp-utils libcups2-dev qt6-tools-dev
    libqt6opengl6-dev dpkg-dev file)

ensure_packages() {
    local missing=()
    local pkg
    for pkg in "${ESD_PACKAGES[@]}" "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
}

# configure_and_build BUILD_DIR BUILD_TYPE [cmake args...]
configure_and_build() {
    local dir=$1 type=$2
    shift 2
    cmake -S "$ESD_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
    cmake --build "$dir" -j"$(nproc)"
}
