#!/usr/bin/env bash
# Installs what is missing, builds, and starts the stand-in backend and the host.
# Prints the URL to open; Ctrl-C stops both.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

build=${PLANNORA_BUILD_DIR:-build}
data=${PLANNORA_DATA_DIR:-$PWD/.plannora-data}
host_port=${PLANNORA_PORT:-8080}
backend_port=${PLANNORA_BACKEND_PORT:-8081}
mkdir -p "$data"

cmake -S . -B "$build" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPLANNORA_TESTS=OFF -DPLANNORA_BENCH=OFF >/dev/null
cmake --build "$build" --target plannora-backend plannora-host \
  lessonwidgets dueswidget focuswidget agendawidget

pids=()
stopped=0
stop() {
  ((stopped)) && return
  stopped=1
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  echo "Plannora stopped"
}
trap stop INT TERM EXIT

# Waits until something listens on 127.0.0.1:$1 (at most 30 s).
wait_for_port() {
  for _ in $(seq 300); do
    (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null && return 0
    sleep 0.1
  done
  echo "nothing listens on port $1" >&2
  return 1
}

"$build/backend/plannora-backend" --port "$backend_port" --db "$data/backend.sqlite" --seed demo &
pids+=($!)
wait_for_port "$backend_port"
"$build/host/plannora-host" --port "$host_port" --data-dir "$data/device" \
  --backend "http://127.0.0.1:$backend_port" --build-dir "$build" &
pids+=($!)
wait_for_port "$host_port"

echo
echo "Plannora is running: open http://127.0.0.1:$host_port/"
echo "(Ctrl-C to stop)"
wait -n "${pids[@]}"
