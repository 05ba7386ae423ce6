#!/usr/bin/env bash
# Builds with warnings as errors and runs the whole test suite, then builds and
# runs it again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
# A font with leading between its lines, for the status line's wrapping test.
bash scripts/setup.sh fonts-dejavu-extra
jobs=$(nproc)
# Each step's start, in seconds since this command began, for where the time goes.
step() { echo "== $1 (at ${SECONDS} s)"; }

# The benchmarks are built (and so checked for warnings) by the second build;
# under the sanitizers they would only be compiled, never run.
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVENNICK_WERROR=ON -DVENNICK_SANITIZE=ON -DVENNICK_BENCH=OFF -DVENNICK_UNITY=ON
cmake --build build/sanitize -j "$jobs"
step "Test suite under AddressSanitizer and UndefinedBehaviorSanitizer"
ctest --test-dir build/sanitize --output-on-failure -j "$jobs"

# Configured as the package's build, which the package is then made from.
bash scripts/package.sh --configure build/check -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVENNICK_WERROR=ON -DVENNICK_UNITY=ON
cmake --build build/check -j "$jobs"
step "Test suite"
ctest --test-dir build/check --output-on-failure -j "$jobs"
bash scripts/atspi-check.sh build/check/vennick
bash scripts/keep-check.sh build/check/vennick build/check/tests/vennick_keep_step

step "Installed desktop entry and AppStream metainfo"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install build/check --prefix "$prefix" > /dev/null
desktop-file-validate "$prefix/share/applications/org.quorvan.Vennick.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/org.quorvan.Vennick.metainfo.xml"
for icon in "$prefix"/share/icons/hicolor/*/apps; do
    test -f "$icon/org.quorvan.Vennick.png"
done

bash scripts/check-package.sh build/check
step "Done"
