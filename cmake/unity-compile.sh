#!/usr/bin/env bash
# Compiler launcher of unity builds: compiles a combined batch of a library's sources. When the batch does not
# compile because some of its files use the same file-local name, the files the errors point at are set aside: the
# others and the set-aside ones are tried as two batches, a part that still fails is compiled file by file, and the
# objects are joined into the batch's object. A clash costs a little time, never the build, and is logged so that
# it can be fixed. A batch whose errors point at none of its files is compiled file by file.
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
parts=""
trap 'rm -rf "$log" "$parts"' EXIT
if "$@" 2>"$log"; then
  cat "$log" >&2
  exit 0
fi
echo "unity-compile: $src does not compile as one batch (names clash?); splitting it" >&2
grep -m 20 "error:" "$log" >&2
parts=$(mktemp -d)
objects=()
n=0

# Compiles the given sources as one translation unit into $parts/<n>.o; returns the compiler's status.
compile_together() {
  n=$((n + 1))
  local unit=$parts/$n.cxx one i
  printf '#include "%s"\n' "$@" >"$unit"
  one=("${args[@]}")
  for ((i = 0; i < ${#one[@]}; i++)); do
    case "${one[i]}" in
      -c) one[i + 1]=$unit ;;
      -o | -MT) one[i + 1]=$parts/$n.o ;;
      -MF) one[i + 1]=$parts/$n.d ;;
    esac
  done
  if "${one[@]}" 2>"$parts/$n.log"; then
    objects+=("$parts/$n.o")
    return 0
  fi
  return 1
}

# Compiles the files as one unit; on failure sets aside the files its errors point at and tries both parts once
# more as units, then file by file (set-aside files often clash with each other as well).
compile_files() {
  local depth=$1 files=("${@:2}") keep=() aside=() f
  [ ${#files[@]} -gt 0 ] || return 0
  if compile_together "${files[@]}"; then
    return 0
  fi
  if [ ${#files[@]} -eq 1 ]; then
    cat "$parts/$n.log" >&2
    return 1
  fi
  for f in "${files[@]}"; do
    if grep -qF "$f:" <(grep " error: " "$parts/$n.log"); then aside+=("$f"); else keep+=("$f"); fi
  done
  if [ ${#aside[@]} -eq 0 ] || [ ${#keep[@]} -eq 0 ] || [ "$depth" -gt 0 ]; then
    for f in "${files[@]}"; do compile_together "$f" || { cat "$parts/$n.log" >&2; return 1; }; done
    return 0
  fi
  compile_files $((depth + 1)) "${keep[@]}" && compile_files 1 "${aside[@]}"
}

mapfile -t sources < <(sed -n 's/^#include "\(.*\)"$/\1/p' "$src")
compile_files 0 "${sources[@]}" || exit 1
echo "unity-compile: $src compiled in ${#objects[@]} parts" >&2
ld -r -o "$out" "${objects[@]}" || exit 1
if [ -n "$dep" ]; then
  mapfile -t deps < <(sed -s '1s/^[^ ]*\.o://; s/\\$//' "${objects[@]/%.o/.d}" | tr ' ' '\n' | grep -v -e '^$' -e "^$parts/" | sort -u)
  { printf '%s:' "$out"; printf ' \\\n  %s' "${deps[@]}"; echo; } >"$dep"
fi
