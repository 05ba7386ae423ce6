#!/usr/bin/env bash
# Builds the Release program and the Debian package
# build/package/vennick_<version>_<arch>.deb with CPack, and checks it with
# lintian: any error or warning fails.
#
#   scripts/package.sh                     the package from a Release build of its own
#   scripts/package.sh --configure DIR ... configures DIR as the package's build, with
#                                          further CMake options (the test command's build)
#   scripts/package.sh --from DIR          the package from DIR, configured as above
set -euo pipefail
cd "$(dirname "$0")/.."
# dpkg-dev: dpkg-shlibdeps and dpkg-buildflags; file: how CPack finds the binaries.
bash scripts/setup.sh dpkg-dev file lintian

# Debian's hardening flags (all of them), the package's paths. CPack strips the
# binaries, so a build with debug information makes the same package.
configure() {
    local dir=$1
    shift
    export DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP=-g
    cmake -S . -B "$dir" -G Ninja -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
        -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
        -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
        -DCMAKE_MODULE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" "$@" > /dev/null
}

case "${1:-}" in
--configure)
    shift
    configure "$@"
    exit 0
    ;;
--from)
    build=$2
    ;;
*)
    build=build/package
    # Only the program (and the sounds module it needs) is built: CPack's
    # install does not build everything first.
    configure "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON
    ;;
esac
cmake --build "$build" --target vennick
rm -f "$build"/vennick_*.deb
(cd "$build" && cpack > /dev/null)

deb=$(ls "$build"/vennick_*.deb)
echo "== lintian $deb"
lintian --fail-on error,warning "$deb"
echo "lintian: no errors, no warnings"
