#!/usr/bin/env bash
# Builds the outside host in examples/minimal-host against the installed component and runs it.
# Usage: host-build.sh BUILD_DIR SOURCE_DIR install|deb
#   install  `cmake --install` of the build tree into a fresh prefix
#   deb      the Debian package cpack makes from the build tree, unpacked with dpkg -x
# The host seeds a practice, shows a day and exits 0 when the grid holds that day's records.
set -euo pipefail
BUILD=$(cd "$1" && pwd)
SOURCE=$(cd "$2" && pwd)
MODE=$3
WORK=$(mktemp -d /tmp/esd-host-build.XXXXXX)
trap 'rm -rf "$WORK"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

case "$MODE" in
install)
    PREFIX=$WORK/prefix
    cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null
    ;;
deb)
    # Uncompressed: the same files as scripts/package gives, sooner.
    (cd "$WORK" && cpack -G DEB -D CPACK_DEBIAN_COMPRESSION_TYPE=none \
        --config "$BUILD/CPackConfig.cmake" -B "$WORK/deb" >/dev/null)
    DEB=$(ls "$WORK"/deb/*.deb)
    dpkg-deb --field "$DEB" Depends | grep -q "libqt6widgets6" \
        || fail "the package does not declare its Qt dependency"
    dpkg -x "$DEB" "$WORK/root"
    PREFIX=$WORK/root/usr
    ;;
*)
    fail "unknown mode $MODE"
    ;;
esac

LIB=$(find "$PREFIX" -name 'libEmpScheduleDetails.so' | head -n 1)
[ -n "$LIB" ] || fail "libEmpScheduleDetails.so is not installed"
readelf -d "$LIB" | grep -q 'SONAME.*\[libEmpScheduleDetails\.so\.9\]' \
    || fail "libEmpScheduleDetails.so has no SONAME libEmpScheduleDetails.so.9"

PLUGIN=$(find "$PREFIX" -path '*/qt6/plugins/designer/*' -name '*.so' | head -n 1)
[ -n "$PLUGIN" ] || fail "the Designer plugin is not installed under Qt's plugin folder"
if ldd "$PLUGIN" | grep 'not found'; then
    fail "the installed Designer plugin does not find its libraries"
fi

# A host with headers of its own, on its include path, under the short names the component's
# folders have: its host/IGlobal.h must neither shadow ours nor be shadowed by it.
COLLIDE=$WORK/collide
mkdir -p "$COLLIDE/src/host"
cat > "$COLLIDE/src/host/IGlobal.h" <<'HEADER'
#pragma once
struct HostGlobalSettings { int theme = 0; };
HEADER
cat > "$COLLIDE/main.cpp" <<'SOURCE'
#include <EmpScheduleDetails/EmpSch_Detail.h>
#include "host/IGlobal.h"
int main() { HostGlobalSettings settings; esd::EmpSch_Detail* control = nullptr; return settings.theme + (control != nullptr); }
SOURCE
cat > "$COLLIDE/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(collide LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 20)
find_package(EmpScheduleDetails REQUIRED)
add_library(collide OBJECT main.cpp)
target_include_directories(collide PRIVATE src)
target_link_libraries(collide PRIVATE EmpScheduleDetails::EmpScheduleDetails)
CMAKE
cmake -S "$COLLIDE" -B "$COLLIDE/build" -DCMAKE_PREFIX_PATH="$PREFIX" >/dev/null
cmake --build "$COLLIDE/build" >/dev/null \
    || fail "a host with its own host/IGlobal.h does not compile against the installed headers"

# A library built with the address sanitizer needs its runtime first in the process: the host of
# such a build links the sanitizers too, so it runs (and is checked for leaks) like the tests.
HOST_FLAGS=()
if readelf -d "$LIB" | grep -q 'NEEDED.*\[libasan\.so'; then
    HOST_FLAGS=(-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined
                -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined)
fi
cmake -S "$SOURCE/examples/minimal-host" -B "$WORK/host" -DCMAKE_PREFIX_PATH="$PREFIX" \
    -DCMAKE_BUILD_TYPE=Release "${HOST_FLAGS[@]}" >/dev/null
cmake --build "$WORK/host" -j2 >/dev/null
QT_QPA_PLATFORM=offscreen "$WORK/host/minimal-host"
