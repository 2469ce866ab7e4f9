#!/usr/bin/env bash
# Measures CI as a two-core machine with an empty compiler cache runs it: a fresh clone of the given commit
# (default HEAD of this repository) in a folder of its own, .ci/run pinned to two cores, ccache off.
# Usage: scripts/measure-ci.sh [folder] [commit] [cores]   (defaults: ../ci-measure, HEAD, 0,1)
# The log goes to <folder>/ci.log; the last line gives the wall time.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$repo/../ci-measure}
commit=${2:-$(git -C "$repo" rev-parse HEAD)}
cores=${3:-0,1}
rm -rf "$dir"
git clone -q --no-checkout "$repo" "$dir"
git -C "$dir" checkout -q "$commit"
cd "$dir"
start=$(date +%s)
set +e
taskset -c "$cores" env CCACHE_DISABLE=1 TESSAR_JOBS=$(( $(echo "$cores" | tr ',' '\n' | wc -l) )) .ci/run >ci.log 2>&1
rc=$?
set -e
end=$(date +%s)
echo "commit $commit on cores $cores: exit $rc after $(( (end - start) / 60 )) min $(( (end - start) % 60 )) s" | tee -a ci.log
exit $rc
