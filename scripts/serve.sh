#!/usr/bin/env bash
# Starts the built stand-in backend and the host and prints the URL to open; Ctrl-C stops both.
# scripts/run.sh builds and then runs this.
#   scripts/serve.sh BUILD_DIR
# Ports and data: PLANNORA_PORT (8080), PLANNORA_BACKEND_PORT (8081), PLANNORA_DATA_DIR;
# PLANNORA_TEST_HOOKS=1 prints the codes the backend mails.
# If either program cannot start (its port is in use, for one), both are stopped, the script
# says which one and why, and exits 1.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:?usage: scripts/serve.sh BUILD_DIR}
data=${PLANNORA_DATA_DIR:-$PWD/.plannora-data}
host_port=${PLANNORA_PORT:-8080}
backend_port=${PLANNORA_BACKEND_PORT:-8081}
mkdir -p "$data"
logs=$(mktemp -d)

pids=()
stopped=0
stop() {
  ((stopped)) && return
  stopped=1
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$logs"
  echo "Plannora stopped"
}
trap stop EXIT
trap 'exit 130' INT TERM

# start NAME PROGRAM ARGS...: runs it in the background; what it prints is shown and kept in
# $logs/NAME.out and $logs/NAME.err.
start() {
  local name=$1
  shift
  "$@" > >(tee "$logs/$name.out") 2> >(tee "$logs/$name.err" >&2) &
  pids+=($!)
}

# wait_until_listening NAME PORT_VARIABLE PORT: until NAME prints "listening on" (at most 60 s);
# returns 1, saying why, when it ends first.
wait_until_listening() {
  local name=$1 variable=$2 port=$3 pid=${pids[-1]}
  for _ in $(seq 600); do
    grep -q '^listening on ' "$logs/$name.out" 2>/dev/null && return 0
    if ! kill -0 "$pid" 2>/dev/null; then
      local status=0
      wait "$pid" || status=$?
      sleep 0.2  # let its last words through tee
      local why
      why=$(grep -v '^$' "$logs/$name.err" 2>/dev/null | tail -n 1 || true)
      echo >&2
      echo "run: $name could not start (exit $status): ${why:-it gave no reason}" >&2
      if [[ $why == *"cannot listen"* ]]; then
        echo "run: port $port is in use; stop what uses it or choose another one with $variable=PORT" >&2
      fi
      echo "run: stopping Plannora" >&2
      return 1
    fi
    sleep 0.1
  done
  echo "run: $name did not start listening on port $port within 60 s; stopping Plannora" >&2
  return 1
}

# The key the host's Google and Apple account chooser signs with and the backend checks: made
# once, readable by its owner only, kept with the data (never printed or put on a command line).
identity_key=$data/identity.key
if [[ ! -s $identity_key ]]; then
  (umask 077 && od -An -tx1 -N32 /dev/urandom | tr -d ' \n' >"$identity_key")
fi

# PLANNORA_TEST_HOOKS=1 starts the backend with its test hooks: each code it "mails" (sign-up,
# password reset) is printed here, so a person can type it into the code screen.
backend_args=(--port "$backend_port" --db "$data/backend.sqlite" --seed demo --identity-key-file "$identity_key")
if [[ ${PLANNORA_TEST_HOOKS:-0} == 1 ]]; then
  backend_args+=(--test-hooks)
fi
# Calendar feeds beyond the sample one, as the operator allows (see the README).
if [[ -n ${PLANNORA_ICAL_FOLDER:-} ]]; then
  backend_args+=(--ical-folder "$PLANNORA_ICAL_FOLDER")
fi
if [[ ${PLANNORA_ICAL_LOOPBACK:-0} == 1 ]]; then
  backend_args+=(--ical-loopback)
fi
start plannora-backend "$build/backend/plannora-backend" "${backend_args[@]}"
wait_until_listening plannora-backend PLANNORA_BACKEND_PORT "$backend_port" || exit 1
start plannora-host "$build/host/plannora-host" --port "$host_port" --data-dir "$data/device" \
  --backend "http://127.0.0.1:$backend_port" --build-dir "$build" --identity-key-file "$identity_key"
wait_until_listening plannora-host PLANNORA_PORT "$host_port" || exit 1

echo
echo "Plannora is running: open http://127.0.0.1:$host_port/"
echo "(Ctrl-C to stop)"
status=0
wait -n "${pids[@]}" || status=$?
echo "run: a server stopped (exit $status); stopping Plannora" >&2
exit 1
