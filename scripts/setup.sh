#!/usr/bin/env bash
# Installs what the build needs on a Debian machine, when it is missing: the packages (with the
# aarch64 cross compiler and qemu-user for the ARM level test), and the Korean pixel fonts from the
# npm package "galmuri". nftables is for the co-op soak's link-cut mode; glslang-tools gives the
# shader test the reference compiler. Quiet when everything is already there.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(cmake ninja-build pkg-config g++ clang libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev libenet-dev nlohmann-json3-dev libstb-dev libglm-dev libepoxy-dev
  libegl-dev libgl1-mesa-dri libfreetype-dev libsodium-dev xvfb xauth iproute2 util-linux
  libclang-rt-14-dev ca-certificates g++-aarch64-linux-gnu qemu-user nftables glslang-tools)

FONT_VERSION=2.40.3
FONT_TARBALL_SHA256=7d6b2b8534d157dd5e4eb8e01145f7388c0383bed8a96f5ec719eaacf1f86816
FONT_DIR=assets/fonts

fail() { echo "setup: $*" >&2; exit 1; }

as_root() {
  if [ "$(id -u)" = 0 ]; then "$@"
  elif command -v sudo >/dev/null 2>&1; then sudo "$@"
  else fail "need root (or sudo) to run: $*"; fi
}

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
command -v npm >/dev/null 2>&1 || missing+=(npm)

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  command -v apt-get >/dev/null 2>&1 || fail "apt-get not found; install by hand: ${missing[*]}"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq || fail "apt-get update failed"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" \
    > /tmp/boramoe-apt.log 2>&1 || { tail -n 20 /tmp/boramoe-apt.log >&2; fail "could not install: ${missing[*]}"; }
fi

if [ ! -s "$FONT_DIR/Galmuri11.ttf" ] || [ ! -s "$FONT_DIR/Galmuri11-Bold.ttf" ]; then
  echo "setup: fetching the Galmuri11 fonts (galmuri@$FONT_VERSION)"
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  (cd "$tmp" && npm pack --silent "galmuri@$FONT_VERSION" > pack.log 2>&1) \
    || { cat "$tmp/pack.log" >&2; fail "npm pack galmuri@$FONT_VERSION failed"; }
  tarball="$tmp/galmuri-$FONT_VERSION.tgz"
  [ -f "$tarball" ] || fail "npm pack gave no $tarball"
  echo "$FONT_TARBALL_SHA256  $tarball" | sha256sum -c --status \
    || fail "checksum mismatch for galmuri-$FONT_VERSION.tgz; refusing to use it"
  tar -xzf "$tarball" -C "$tmp" package/dist/Galmuri11.ttf package/dist/Galmuri11-Bold.ttf \
    package/dist/LICENSE.txt package/ofl.md
  mkdir -p "$FONT_DIR"
  cp "$tmp/package/dist/Galmuri11.ttf" "$tmp/package/dist/Galmuri11-Bold.ttf" "$FONT_DIR/"
  cp "$tmp/package/dist/LICENSE.txt" "$FONT_DIR/Galmuri-LICENSE.txt"
  cp "$tmp/package/ofl.md" "$FONT_DIR/Galmuri-OFL.md"
fi
