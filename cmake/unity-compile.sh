#!/usr/bin/env bash
# Compiler launcher of unity builds: compiles a combined batch of a library's sources; when the batch does not
# compile because two of its files use the same file-local name, compiles those files one by one and joins their
# objects into the batch's object, so a clash costs time, never the build. It says so, for the clash to be fixed.
# Usage (as CMAKE_CXX_COMPILER_LAUNCHER): unity-compile.sh [ccache] <compiler> <arguments...>
set -uo pipefail
args=("$@")
src="" out="" dep=""
for ((i = 0; i < ${#args[@]}; i++)); do
  case "${args[i]}" in
    -c) src=${args[i + 1]} ;;
    -o) out=${args[i + 1]} ;;
    -MF) dep=${args[i + 1]} ;;
  esac
done
case "$src" in
  */Unity/unity_*_cxx.cxx) ;;
  *) exec "$@" ;;
esac

log=$(mktemp)
trap 'rm -rf "$log" "${parts:-}"' EXIT
if "$@" 2>"$log"; then
  cat "$log" >&2
  exit 0
fi
echo "unity-compile: $src does not compile as one batch (names clash?); compiling its files one by one" >&2
grep -m 20 "error:" "$log" >&2
parts=$(mktemp -d)
objects=()
n=0
while IFS= read -r file; do
  n=$((n + 1))
  one=("${args[@]}")
  for ((i = 0; i < ${#one[@]}; i++)); do
    case "${one[i]}" in
      -c) one[i + 1]=$file ;;
      -o) one[i + 1]=$parts/$n.o ;;
      -MF) one[i + 1]=$parts/$n.d ;;
      -MT) one[i + 1]=$parts/$n.o ;;
    esac
  done
  "${one[@]}" || exit 1
  objects+=("$parts/$n.o")
done < <(sed -n 's/^#include "\(.*\)"$/\1/p' "$src")
ld -r -o "$out" "${objects[@]}" || exit 1
if [ -n "$dep" ]; then
  mapfile -t deps < <(sed -s '1s/^[^ ]*\.o://; s/\\$//' "$parts"/*.d | tr ' ' '\n' | grep -v '^$' | sort -u)
  { printf '%s:' "$out"; printf ' \\\n  %s' "${deps[@]}"; echo; } >"$dep"
fi
