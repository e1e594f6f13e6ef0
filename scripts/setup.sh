#!/usr/bin/env bash
# Installs what this machine lacks to build (and, with "test", to test) Plannora.
# Idempotent and quiet when everything is already there.
#   scripts/setup.sh        packages to build and run
#   scripts/setup.sh test   also the browser and npm packages the tests need
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  clang-19 lld-19 libclang-rt-19-dev libomp-19-dev cmake ninja-build pkg-config python3
  libboost1.81-dev libboost-json1.81-dev libboost-url1.81-dev
  libcurl4-openssl-dev libcpp-httplib-dev libsqlite3-dev libicu-dev
  libfmt-dev libspdlog-dev libqrencode-dev libsodium-dev libssl-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libvips-dev fonts-material-design-icons-iconfont fonts-noto-color-emoji
  libtesseract-dev libleptonica-dev tesseract-ocr-eng
  libcairo2-dev libpango1.0-dev fonts-noto-core fonts-noto-cjk
  libical-dev libzip-dev
)
if [[ "${1:-}" == "test" ]]; then
  # libzbar-dev: the QR code test reads the drawn code back. chromium-headless-shell: what the
  # browser walks drive (tests/browser/chromium.mjs); chromium: the latency bench's browser.
  packages+=(chromium chromium-headless-shell poppler-utils ccache clang-tidy-19 libzbar-dev)
  # Node.js may come from another repository that bundles npm; only add what is missing.
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# npm packages of the browser tests, pinned by their lock file.
if [[ "${1:-}" == "test" && -f tests/browser/package-lock.json ]]; then
  if [[ ! -d tests/browser/node_modules ]] || [[ tests/browser/package-lock.json -nt tests/browser/node_modules ]]; then
    echo "setup: installing npm packages for the browser tests"
    (cd tests/browser && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
    touch tests/browser/node_modules
  fi
fi
# npm packages of the host page (served to the browser).
if [[ -f host/web/package-lock.json ]]; then
  if [[ ! -d host/web/node_modules ]] || [[ host/web/package-lock.json -nt host/web/node_modules ]]; then
    echo "setup: installing npm packages for the host page"
    (cd host/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
    touch host/web/node_modules
  fi
fi
