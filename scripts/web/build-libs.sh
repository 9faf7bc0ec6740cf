#!/usr/bin/env bash
# Builds the SDL family for the browser from Debian's source packages, once: the versions pinned
# in libraries.txt go into a cache folder keyed by that list (<cache>/<key>/install, see env.sh),
# and a later run with the same key only prints the folder. `rm -rf` of the cache folder forgets
# it. Needs emscripten and a deb-src entry
# (`scripts/install-deps.sh --web` sets up both). Prints the install prefix on its last line.
# Usage: scripts/web/build-libs.sh [JOBS]
set -euo pipefail
source "$(dirname "$0")/env.sh"
source "$(dirname "$0")/library-options.sh"
jobs=${1:-$(nproc)}

key=$(web_cache_key)
web_toolchain_env "$key"
prefix=$web_prefix
stamp=$web_deps_dir/$key/done
# One build at a time per key (another checkout may be building the same libraries).
exec 9>"$web_deps_dir/$key.lock"
flock 9
if [ -f "$stamp" ]; then
  echo "$prefix"
  exit 0
fi

common=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix")
sources=$web_deps_dir/sources
work=$web_deps_dir/$key/work
rm -rf "$work" "$prefix"
mkdir -p "$sources" "$work" "$prefix"

# Fetches one source package at its pinned version and unpacks it into $work/$package.
unpack() {
  local package=$1 version=$2 checksum=$3
  local dsc=$sources/${package}_${version#*:}.dsc
  if [ ! -f "$dsc" ]; then
    (cd "$sources" && apt-get source --download-only -qq "$package=$version") || {
      echo "build-libs: cannot fetch $package $version: is a deb-src entry set up" \
        "(scripts/install-deps.sh --web), and does the archive still carry that version?" >&2
      return 1
    }
  fi
  if [ "$(sha256sum "$dsc" | cut -d' ' -f1)" != "$checksum" ]; then
    echo "build-libs: $dsc does not have the checksum pinned in libraries.txt" >&2
    return 1
  fi
  # dpkg-source checks each archive against the SHA-256 sums the .dsc lists.
  dpkg-source --require-strong-checksums -x "$dsc" "$work/$package" >/dev/null
}

started=$(date +%s)
while read -r package version checksum; do
  unpack "$package" "$version" "$checksum"
  read -ra extra <<<"$(options_of "$package")"
  echo "build-libs: building $package $version" >&2
  emcmake cmake -S "$work/$package" -B "$work/$package-build" "${common[@]}" "${extra[@]}" \
    >"$work/$package.log" 2>&1 &&
    cmake --build "$work/$package-build" -j "$jobs" >>"$work/$package.log" 2>&1 &&
    cmake --install "$work/$package-build" >>"$work/$package.log" 2>&1 || {
    echo "build-libs: $package failed; the last lines of $work/$package.log:" >&2
    tail -n 30 "$work/$package.log" >&2
    exit 1
  }
done < <(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$web_libraries_list")

# The toolchain's own system libraries (C, C++, the browser file system) go into its cache now,
# so that the game's first link does not pay for them.
echo 'int main() { return 0; }' >"$work/probe.cpp"
em++ -std=c++20 -O2 "$work/probe.cpp" -lidbfs.js -o "$work/probe.js" >>"$work/probe.log" 2>&1 || {
  echo "build-libs: the toolchain cannot link a C++ program; see $work/probe.log" >&2
  exit 1
}
rm -rf "$work"
echo "build-libs: built in $(($(date +%s) - started)) s" >&2
touch "$stamp"
echo "$prefix"
