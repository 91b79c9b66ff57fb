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

# The packages among the arguments that are not installed. A package whose triggers are still to
# run ("triggers-pending", or "triggers-awaited" for one that started them) is installed: its
# files are all there, and dpkg runs the triggers at its next call.
vn2_missing_packages() {
    local p status
    for p in "$@"; do
        # dpkg-query fails for a package it has never heard of: that one is missing too.
        status="$(dpkg-query -W -f='${db:Status-Status}\n' "$p" 2>/dev/null)" || status=""
        # A package of several architectures has a line each; one installed one is enough.
        grep -cxE 'installed|triggers-pending|triggers-awaited' <<<"$status" >/dev/null || echo "$p"
    done
}

# The locks of the package manager: dpkg's, the one apt's front ends hold for a whole run, the
# one of the package lists and the one of the download folder.
vn2_apt_locks=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock
    /var/cache/apt/archives/lock)

# The programs that hold one of those locks now, as "apt-get (1234)", one a line. Read from
# /proc/locks by device and inode, which needs no privileges (apt and dpkg take fcntl locks,
# which flock(1) neither takes nor sees).
vn2_apt_lock_holders() {
    local f dev ids=()
    for f in "${vn2_apt_locks[@]}"; do
        [ -e "$f" ] || continue
        dev="$(stat -L -c %d "$f")"
        # The kernel's major:minor in hex, as /proc/locks writes them.
        ids+=("$(printf '%02x:%02x:%s' $(((dev >> 8) & 0xfff | (dev >> 32 & ~0xfff))) \
            $(((dev & 0xff) | (dev >> 12 & ~0xff))) "$(stat -L -c %i "$f")")")
    done
    [ ${#ids[@]} -eq 0 ] && return 0
    local pid
    # "1: POSIX  ADVISORY  WRITE 1234 fe:00:10952720 0 EOF"; a waiter's line starts "1: ->".
    awk -v ids=" ${ids[*]} " '$2 != "->" && index(ids, " " $6 " ") { print $5 }' /proc/locks 2>/dev/null |
        sort -un | while read -r pid; do
            echo "$(cat "/proc/$pid/comm" 2>/dev/null || echo '?') ($pid)"
        done
}

# Runs apt-get with the arguments (through sudo when not root), first waiting, with a message,
# while another program holds the package manager's locks, for VN2_APT_LOCK_WAIT seconds at most
# (1200 unless set). apt-get waits for dpkg's locks itself but not for the lists' lock of
# `apt-get update`, and a lock taken between the look and the start makes it fail: then it is
# started again.
vn2_apt() {
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    local limit="${VN2_APT_LOCK_WAIT:-1200}"
    local deadline=$((SECONDS + limit)) holders said="" err rc
    err="$(mktemp)"
    while :; do
        holders="$(vn2_apt_lock_holders | paste -sd, - | sed 's/,/, /g')"
        if [ -n "$holders" ]; then
            if [ "$holders" != "$said" ]; then
                echo "Waiting for the package manager, whose lock is held by $holders" \
                    "(up to $((deadline - SECONDS)) s more)"
                said="$holders"
            fi
            if [ "$SECONDS" -ge "$deadline" ]; then
                echo "The package manager is still busy after $limit s ($holders): try again later," \
                    "or set VN2_APT_LOCK_WAIT to wait longer" >&2
                rm -f "$err"
                return 1
            fi
            sleep 1
            continue
        fi
        [ -n "$said" ] && echo "The package manager is free again"
        said=""
        rc=0
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get \
            -o DPkg::Lock::Timeout=$((deadline > SECONDS ? deadline - SECONDS : 1)) "$@" 2>"$err" || rc=$?
        if [ "$rc" -ne 0 ] && grep -c 'Could not get lock' "$err" >/dev/null && [ "$SECONDS" -lt "$deadline" ]; then
            sleep 1
            continue
        fi
        cat "$err" >&2
        rm -f "$err"
        return "$rc"
    done
}

# Says that the packages cannot be installed here, why, and how to install them by hand.
vn2_cannot_install() {
    local why="$1"
    shift
    {
        echo "Cannot install what is missing: $why."
        echo "Missing packages: $*"
        echo "Install them as root (or through sudo), then run this again:"
        echo "    apt-get install --no-install-recommends $*"
    } >&2
}

vn2_install_deps() {
    local missing=()
    mapfile -t missing < <(vn2_missing_packages "${vn2_packages[@]}" "$@")
    [ ${#missing[@]} -eq 0 ] && return 0
    if ! command -v apt-get >/dev/null; then
        vn2_cannot_install "there is no apt-get (the set-up knows Debian and Ubuntu)" "${missing[@]}"
        return 1
    fi
    if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null; then
        vn2_cannot_install "not root, and there is no sudo" "${missing[@]}"
        return 1
    fi
    echo "Installing: ${missing[*]}"
    # Lists that cannot be brought up to date (no network) may still hold what is missing.
    vn2_apt update -qq || echo "apt-get update failed: installing from the package lists as they are" >&2
    if ! vn2_apt install -y -qq --no-install-recommends "${missing[@]}"; then
        vn2_cannot_install "apt-get failed (no network, or no package of that name in its lists?)" "${missing[@]}"
        return 1
    fi
}
