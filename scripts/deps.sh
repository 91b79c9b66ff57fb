# Installs the Debian packages that the build, the tests and the editor need, when any is missing.
# Sourced by scripts/test, scripts/run and scripts/bench.
vn2_packages=(cmake g++ make pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev libicu-dev
    libbenchmark-dev nlohmann-json3-dev xvfb xauth x11-utils imagemagick fonts-noto-cjk
    qt6-translations-l10n qt6-l10n-tools
    desktop-file-utils appstream shared-mime-info dpkg-dev file help2man lintian man-db)
# qt6-translations-l10n: Qt's Japanese dialogs; qt6-l10n-tools: lrelease and lupdate for our
# English texts;
# desktop-file-utils, appstream, shared-mime-info: the install check; dpkg-dev, file: the .deb;
# help2man: the manual pages; lintian, man-db: the package check.

vn2_install_deps() {
    local missing=()
    local p
    for p in "${vn2_packages[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
