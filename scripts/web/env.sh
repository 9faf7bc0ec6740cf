# Sourced by the web scripts: where the browser build keeps its toolchain cache, its libraries
# and its program, and the environment Debian's emscripten needs to build into them.
# The libraries are built once per machine into a cache folder keyed by their pinned versions
# (VEXILLA_WEB_DEPS_DIR, else the user's cache folder), shared by every checkout; the game's
# build and its site live in the build tree (build/web).
web_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
web_libraries_list=$web_root/scripts/web/libraries.txt

# The key of the library cache: the pinned list, the libraries' options and the compiler. A
# change to any of them builds the libraries again in a fresh folder.
web_cache_key() {
  {
    cat "$web_libraries_list" "$web_root/scripts/web/library-options.sh"
    emcc --version 2>/dev/null | head -1
  } | sha256sum | cut -c1-16
}

web_deps_dir=${VEXILLA_WEB_DEPS_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/vexilla/web-deps}
web_build_dir=${VEXILLA_WEB_BUILD_DIR:-$web_root/build/web}

# Debian's emscripten ships its system libraries as a frozen cache; a copy of its configuration
# names a writable cache of our own, built on first use.
web_toolchain_env() {
  local key=$1
  local prefix=$web_deps_dir/$key
  mkdir -p "$prefix/emcache"
  local config=$prefix/emscripten.config
  if [ ! -f "$config" ]; then
    sed '/^FROZEN_CACHE/d' /usr/share/emscripten/.emscripten >"$config.tmp"
    printf "\nFROZEN_CACHE = False\nCACHE = '%s'\n" "$prefix/emcache" >>"$config.tmp"
    mv "$config.tmp" "$config"
  fi
  export EM_CONFIG=$config
  # Its tools are Node scripts that load Debian's Node modules.
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
  web_prefix=$prefix/install
}
