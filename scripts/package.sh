#!/usr/bin/env bash
# Builds the Debian package build/package/rallydesk_VERSION_ARCH.deb and
# checks it: unpacked into a temporary root, the packaged rallydesk-cli opens
# and checks a copy of the packaged example with the user's folders there too.
set -euo pipefail
cd "$(dirname "$0")/.."

# dpkg-shlibdeps (dpkg-dev) finds the package's dependencies; file and
# binutils let CPack strip the programs.
packages=(dpkg-dev file binutils)
source scripts/install_missing.sh
install_missing "${packages[@]}"

bash scripts/setup.sh
rm -f build/package/rallydesk_*.deb
(cd build && cpack -G DEB)
debs=(build/package/rallydesk_*.deb)
deb=${debs[0]}
[ -f "$deb" ] || { echo "package.sh: cpack made no .deb" >&2; exit 1; }

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
for program in rallydesk rallydesk-cli gateeval gpx2gac; do
  [ -x "$root/usr/bin/$program" ] || { echo "package.sh: /usr/bin/$program is missing" >&2; exit 1; }
done
for file in "share/rallydesk/Manual RallyDesk.pdf" share/rallydesk/Example/7GR.dat \
            share/applications/rallydesk.desktop share/icons/hicolor/256x256/apps/rallydesk.png; do
  [ -f "$root/usr/$file" ] || { echo "package.sh: /usr/$file is missing" >&2; exit 1; }
done
mkdir -p "$root/home/.local/share/rallydesk"
cp -r "$root/usr/share/rallydesk/Example" "$root/home/.local/share/rallydesk/"
chmod -R u+w "$root/home"
HOME="$root/home" XDG_DATA_HOME="$root/home/.local/share" XDG_CONFIG_HOME="$root/home/.config" \
  "$root/usr/bin/rallydesk-cli" check "$root/home/.local/share/rallydesk/Example"

dpkg-deb --field "$deb" Package Version Architecture Depends Recommends
echo "$deb: $(du -h "$deb" | cut -f1) ($(stat -c %s "$deb") bytes)"
