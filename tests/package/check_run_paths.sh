#!/bin/sh
# Every ELF binary the build makes to be run from the build tree in the folder given, and each
# binary named after it, has no run path with an empty or relative entry: the loader reads such
# an entry from the folder the program is started in.
#   check_run_paths.sh BUILD_FOLDER BINARY...
set -eu
build=$1
shift
list=$(mktemp)
trap 'rm -f "$list"' EXIT
for binary in "$@"; do
    test -f "$binary" || { echo "missing: $binary"; exit 1; }
    echo "$binary" >>"$list"
done
# CMakeFiles holds the compiler's probes and the binaries relinked for the install.
find "$build" -path '*/CMakeFiles' -prune -o -type f \( -perm -u+x -o -name '*.so*' \) -print |
    while read -r file; do
        if [ "$(head -c 4 "$file" | od -An -c | tr -d ' ')" = '177ELF' ]; then
            echo "$file"
        fi
    done >>"$list"
checked=0 bad=0
while read -r binary; do
    checked=$((checked + 1))
    paths=$(readelf -d "$binary" | sed -n 's/.*(R\(UN\)\{0,1\}PATH).*\[\(.*\)\]$/\2/p')
    for value in $paths; do
        # A leading, trailing or doubled colon is an empty entry.
        case ":$value:" in *::*) echo "$binary: empty entry in run path [$value]"; bad=1 ;; esac
        old_ifs=$IFS
        IFS=:
        for entry in $value; do
            case $entry in
            '' | /* | '$ORIGIN' | '$ORIGIN/'* | '${ORIGIN}' | '${ORIGIN}/'*) ;;
            *) echo "$binary: relative entry $entry in run path [$value]"; bad=1 ;;
            esac
        done
        IFS=$old_ifs
    done
    [ "$bad" = 0 ] || { echo "run paths not ok"; exit 1; }
done <"$list"
# The program, the module and the test programs at least.
test "$checked" -gt 10 || { echo "only $checked binaries found in $build"; exit 1; }
echo "run paths ok: $checked binaries"
