#!/bin/sh
# Runs every benchmark program of a build; each prints its own ratio against the baseline it
# measures in the same run. Usage: bench/run.sh [build folder]
build="${1:-build}"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
status=0
for b in startup_bench bench_fileview bench_pluginview bench_fileops bench_convert bench_convert_library ffengine_bench bench_imaging bench_editor bench_picview bench_scan bench_hostile bench_resources; do
  if [ -x "$build/bin/$b" ]; then
    echo "== $b"
    "$build/bin/$b" || status=1
  fi
done
exit $status
