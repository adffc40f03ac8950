#!/bin/sh
# Cross-builds Qt 6.4.2 for 64-bit Windows once, into a cache folder outside the work tree:
# qtbase from Debian's own source package, with its SQLite driver built against SQLite from
# Debian's sqlite3 source package, and Qt Charts from Debian's qt6-charts source package.
# They come through apt's source tools with a private sources list made from this machine's
# own apt sources, so that apt checks the archive's signature and every file's checksum, and
# nothing of the machine's apt configuration changes.
#
# Usage: build-qt.sh CACHE_DIR
# Leaves CACHE_DIR/qt, the Qt for MinGW; its .complete says that qtbase is whole.
set -eu

cache=$1
here=$(cd "$(dirname "$0")" && pwd)
toolchain=$here/mingw-w64-x86_64.cmake
prefix=$cache/qt
work=$cache/work
jobs=$(nproc 2>/dev/null || echo 2)
charts_config=$prefix/lib/cmake/Qt6Charts/Qt6ChartsConfig.cmake

if [ -f "$prefix/.complete" ] && [ -f "$charts_config" ]; then
    exit 0
fi
rm -rf "$work"
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/apt/parts" \
         "$work/src"

# The machine's own Debian sources, as source sources: deb822 files and one-line lists alike.
for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    sed '/^Types:/s/\bdeb\b/deb-src/' "$f" >"$work/apt/parts/$(basename "$f")"
done
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n 's/^deb \(.*\)/deb-src \1/p' "$f" >"$work/apt/parts/$(basename "$f").list"
done
apt_private() {
    apt-get -q -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$work/apt/parts" \
        -o Dir::State::Lists="$work/apt/lists" -o Dir::Cache="$work/apt/cache" \
        -o Debug::NoLocking=1 -o APT::Sandbox::User="$(id -un)" "$@"
}
echo "Reading the Debian source index (its signature checked)"
apt_private update >/dev/null

# apt has checked each file against the signed index; dpkg-source checks them against the
# source's own checksums, and applies Debian's patches.
fetch() {
    (cd "$work/src" && apt_private source --download-only "$1" >/dev/null)
}
unpack() {
    dpkg-source -x "$(ls "$work/src/$1"_*.dsc | head -n 1)" "$work/$1" >/dev/null 2>&1
}

build_sqlite() {
    echo "Building SQLite for Windows"
    mkdir -p "$prefix/include" "$prefix/lib" "$work/sqlite-build"
    (cd "$work/sqlite-build" && "$work/sqlite3/configure" --disable-tcl >/dev/null &&
        make -s sqlite3.c >/dev/null)
    x86_64-w64-mingw32-gcc-posix -O2 -c "$work/sqlite-build/sqlite3.c" \
        -o "$work/sqlite-build/sqlite3.o" -DSQLITE_THREADSAFE=1 -DSQLITE_DQS=0 \
        -DSQLITE_ENABLE_COLUMN_METADATA -DSQLITE_SECURE_DELETE -DSQLITE_ENABLE_UNLOCK_NOTIFY
    rm -f "$prefix/lib/libsqlite3.a"
    x86_64-w64-mingw32-ar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite-build/sqlite3.o"
    cp "$work/sqlite-build/sqlite3.h" "$prefix/include/"
}

build_qtbase() {
    echo "Fetching the Debian sources of qtbase and SQLite"
    fetch qt6-base=6.4.2+dfsg-10
    fetch sqlite3
    unpack qt6-base
    unpack sqlite3
    build_sqlite
    echo "Building qtbase for Windows (the first time takes about 6 minutes on 15 cores)"
    # The build machine's Qt gives the host tools. The source has no tablet header, and the
    # Windows platform plugin of 6.4.2 needs OpenGL, so it is the desktop's own.
    cmake -G Ninja -S "$work/qt6-base" -B "$work/qtbase-build" \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
        -DFEATURE_tabletevent=OFF -DINPUT_opengl=desktop \
        -DFEATURE_sql_sqlite=ON -DFEATURE_system_sqlite=ON \
        -DSQLite3_INCLUDE_DIR="$prefix/include" -DSQLite3_LIBRARY="$prefix/lib/libsqlite3.a" \
        -DFEATURE_sql_odbc=OFF -DFEATURE_sql_psql=OFF -DFEATURE_sql_mysql=OFF \
        -DFEATURE_sql_ibase=OFF -DFEATURE_system_zlib=OFF -DFEATURE_openssl=OFF \
        -DFEATURE_dbus=OFF >"$work/qtbase-configure.log" 2>&1 ||
        { tail -n 40 "$work/qtbase-configure.log"; exit 1; }
    cmake --build "$work/qtbase-build" -j "$jobs" >"$work/qtbase-build.log" 2>&1 ||
        { grep -m 20 -B 2 -A 8 'error' "$work/qtbase-build.log"; exit 1; }
    cmake --install "$work/qtbase-build" >/dev/null
    touch "$prefix/.complete"
}

build_charts() {
    echo "Fetching the Debian source of Qt Charts"
    if ! fetch qt6-charts=6.4.2-3; then
        echo "Qt Charts 6.4.2 for Windows is missing from $prefix, and this machine's apt"
        echo "sources do not give Debian's qt6-charts source. Put a MinGW build of Qt Charts"
        echo "6.4.2 into $prefix, then run make windows again."
        exit 1
    fi
    unpack qt6-charts
    echo "Building Qt Charts for Windows"
    "$prefix/bin/qt-cmake" -G Ninja -S "$work/qt6-charts" -B "$work/qtcharts-build" \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF >"$work/qtcharts-configure.log" 2>&1 ||
        { tail -n 40 "$work/qtcharts-configure.log"; exit 1; }
    cmake --build "$work/qtcharts-build" -j "$jobs" >"$work/qtcharts-build.log" 2>&1 ||
        { grep -m 20 -B 2 -A 8 'error' "$work/qtcharts-build.log"; exit 1; }
    cmake --install "$work/qtcharts-build" >/dev/null
}

[ -f "$prefix/.complete" ] || build_qtbase
[ -f "$charts_config" ] || build_charts
rm -rf "$work"
echo "Qt for Windows is in $prefix ($(du -sh "$prefix" | cut -f1))."
