#!/usr/bin/env bash
# Builds the Debian packages vexilla and vexilla-data from this tree in build/package/, checks
# them with lintian (no error, no warning without a written reason in debian/*lintian-overrides),
# then installs them into a temporary root and starts the installed game from another folder:
# its first screen must be the main menu, drawn from the installed content.
# usage: scripts/package.sh [--nocheck]   --nocheck: the package build skips its test suite
#                                          (./test.sh runs the same optimised suite)
set -euo pipefail
cd "$(dirname "$0")/.."
options="parallel=$(nproc)"
[ "${1:-}" = "--nocheck" ] && options="$options nocheck"
./scripts/install-deps.sh
fail() { echo "package: $*" >&2; exit 1; }

out=build/package
rm -rf "$out"
mkdir -p "$out/src"
# The tracked and new files of the tree, not its build folders.
git ls-files -z --cached --others --exclude-standard |
  tar --null --ignore-failed-read -T - -cf - 2>/dev/null | tar -xf - -C "$out/src"
(cd "$out/src" && DEB_BUILD_OPTIONS="$options" dpkg-buildpackage -us -uc -b)

version=$(cd "$out/src" && dpkg-parsechangelog -S Version)
changes=$out/vexilla_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).changes
lintian --fail-on error,warning --display-info --suppress-tags-from-file /dev/null "$changes"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
for deb in "$out"/vexilla_"$version"_*.deb "$out"/vexilla-data_"$version"_all.deb; do
  dpkg-deb -x "$deb" "$root/install"
done
program=$root/install/usr/games/vexilla
[ -x "$program" ] || fail "no /usr/games/vexilla in the package"
[ "$("$program" --version)" = "vexilla $version" ] || fail "the program's version is not $version"
tests/host/desktop/first-screen-check.sh "$program" "$root/install/usr/share/vexilla" "$root"
echo "package: $(cd "$out" && ls ./*.deb | tr '\n' ' ')built, lintian clean, the installed game shows its menu"
