# The Windows cross build: packages, and ICU and Qt built once for Windows into the user's cache
# folder. Sourced by scripts/build-windows and scripts/test-windows.
source "$root/scripts/deps.sh"

vn2w_triple=x86_64-w64-mingw32
vn2w_jobs="${VN2_JOBS:-8}"
vn2w_packages=(g++-mingw-w64-x86-64-posix mingw-w64-tools ninja-build wine wine64 dpkg-dev
    python3 qt6-translations-l10n zip)

vn2w_sudo() {
    if [ "$(id -u)" -ne 0 ]; then sudo "$@"; else "$@"; fi
}

# apt-get source needs a deb-src entry. When there is none, one is added for every Debian archive
# and suite that the deb entries already use.
vn2w_ensure_deb_src() {
    local lists=() f
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] && lists+=("$f")
    done
    if [ ${#lists[@]} -eq 0 ]; then
        echo "No apt sources found: cannot add a deb-src entry" >&2
        return 1
    fi
    if grep -qsE '^[[:space:]]*(deb-src[[:space:]]|Types:.*deb-src)' "${lists[@]}"; then
        return 0
    fi
    local entry
    entry="$(
        for f in "${lists[@]}"; do
            case "$f" in
            *.sources)
                # deb822: copy each stanza whose URIs are Debian's, as deb-src.
                awk 'BEGIN { RS = ""; ORS = "\n\n" }
                     /URIs:[^\n]*debian\.org/ && /Types:[^\n]*deb/ {
                         sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f"
                ;;
            *)
                sed -nE 's/^[[:space:]]*deb[[:space:]]+(.*debian\.org.*)$/Types: deb-src\nURIs: \1\n/p' "$f" |
                    awk '/^URIs:/ { n = split($0, w, " "); print "URIs: " w[2]; s = "Suites: " w[3];
                                    c = "Components:"; for (i = 4; i <= n; i++) c = c " " w[i];
                                    print s; print c; print ""; next } { print }'
                ;;
            esac
        done
    )"
    if [ -z "$entry" ]; then
        echo "No Debian archive among the apt sources: cannot add a deb-src entry" >&2
        return 1
    fi
    local target=/etc/apt/sources.list.d/vn2edit-deb-src.sources
    echo "No deb-src entry in the apt sources: adding $target for Debian's source packages:"
    echo "$entry" | sed 's/^/    /'
    echo "$entry" | vn2w_sudo tee "$target" >/dev/null
    vn2w_sudo apt-get update -qq
}

vn2w_install_deps() {
    vn2_install_deps "${vn2w_packages[@]}" "$@"
}

# Host package versions fix the versions of the sources: the Windows Qt must match the host's moc.
vn2w_qt_version() { dpkg-query -W -f='${source:Upstream-Version}' qt6-base-dev | sed 's/+.*//'; }
vn2w_icu_version() { dpkg-query -W -f='${source:Upstream-Version}' libicu-dev; }

vn2w_cache() { echo "${XDG_CACHE_HOME:-$HOME/.cache}/vn2edit"; }
vn2w_prefix() { echo "$(vn2w_cache)/qt-$(vn2w_qt_version)-icu-$(vn2w_icu_version)-$vn2w_triple"; }

# Fetches a Debian source package (the version installed on the host) into the current folder.
vn2w_fetch_source() {
    local pkg="$1" version
    version="$(dpkg-query -W -f='${source:Version}' "$2")"
    apt-get source -qq "$pkg=$version" >/dev/null 2>&1 || apt-get source -q "$pkg=$version"
}

# Runs a command with its output appended to LOG; on failure shows the end of the log.
vn2w_log() {
    local log="$1"
    shift
    "$@" >>"$log" 2>&1 || { tail -40 "$log" >&2; echo "failed: $* (log: $log)" >&2; return 1; }
}

vn2w_build_icu() {
    local prefix="$1" work="$2"
    [ -f "$prefix/.icu-done" ] && return 0
    echo "== Building ICU $(vn2w_icu_version) for Windows into $prefix (once)"
    local start=$SECONDS
    mkdir -p "$work" && cd "$work"
    rm -rf icu-* icu_*
    vn2w_fetch_source icu libicu-dev
    local src
    src="$(cd icu-*/source && pwd)"
    # ICU builds its data with its own tools, so a native build comes first.
    mkdir -p "$work/icu-native" && cd "$work/icu-native"
    vn2w_log "$work/icu-native.log" "$src/configure" --disable-tests --disable-samples --disable-extras
    vn2w_log "$work/icu-native.log" make -j"$vn2w_jobs"
    mkdir -p "$work/icu-windows" && cd "$work/icu-windows"
    vn2w_log "$work/icu-windows.log" env CC=$vn2w_triple-gcc-posix CXX=$vn2w_triple-g++-posix \
        "$src/configure" --host=$vn2w_triple --with-cross-build="$work/icu-native" \
        --prefix="$prefix" --disable-tests --disable-samples --disable-extras
    vn2w_log "$work/icu-windows.log" make -j"$vn2w_jobs"
    vn2w_log "$work/icu-windows.log" make install
    # The DLLs belong beside the programs that load them.
    mkdir -p "$prefix/bin"
    find "$prefix/lib" -maxdepth 1 -name 'icu*.dll' -exec mv {} "$prefix/bin/" \;
    touch "$prefix/.icu-done"
    echo "   ICU built in $((SECONDS - start)) s"
}

vn2w_build_qt() {
    local prefix="$1" work="$2"
    [ -f "$prefix/.qt-done" ] && return 0
    echo "== Building Qt $(vn2w_qt_version) for Windows into $prefix (once)"
    local start=$SECONDS
    mkdir -p "$work" && cd "$work"
    rm -rf qt6-base-* qt6-base_*
    vn2w_fetch_source qt6-base qt6-base-dev
    local src
    src="$(cd qt6-base-*/ && pwd)"
    # Debian's tarball lacks the bundled wintab header that tablet events need; the editor has no
    # use for them, nor for SQL, networking or D-Bus. (The windows platform plugin of 6.4 does not
    # build without OpenGL.)
    cmake -G Ninja -S "$src" -B "$work/qt-build" \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/windows-x64.cmake" -DVN2_WINDOWS_PREFIX="$prefix" \
        -DQT_HOST_PATH=/usr -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
        -DFEATURE_icu=ON -DICU_ROOT="$prefix" \
        -DFEATURE_tabletevent=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF \
        -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF \
        -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
        -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
        -DFEATURE_system_doubleconversion=OFF >"$work/qt-configure.log" 2>&1 ||
        { tail -40 "$work/qt-configure.log" >&2; return 1; }
    echo "   configured in $((SECONDS - start)) s"
    cmake --build "$work/qt-build" -j"$vn2w_jobs" >"$work/qt-build.log" 2>&1 ||
        { grep -B2 -A10 -m3 'error' "$work/qt-build.log" >&2; tail -20 "$work/qt-build.log" >&2; return 1; }
    cmake --install "$work/qt-build" >/dev/null
    touch "$prefix/.qt-done"
    echo "   Qt built in $((SECONDS - start)) s"
}

# Makes sure ICU and Qt for Windows are in the cache, building them on first use. One build at a
# time: a second script waits for the first.
vn2w_ensure_qt() {
    local prefix cache
    prefix="$(vn2w_prefix)"
    cache="$(vn2w_cache)"
    mkdir -p "$cache"
    (
        flock 9
        if [ ! -f "$prefix/.qt-done" ]; then
            vn2w_ensure_deb_src
            local work="$cache/work-$(basename "$prefix")"
            vn2w_build_icu "$prefix" "$work"
            vn2w_build_qt "$prefix" "$work"
            rm -rf "$work"
        fi
    ) 9>"$cache/.lock"
}

# Folders that hold the DLLs a Windows build of ours may load: Qt and ICU, then the MinGW runtime.
vn2w_dll_dirs() {
    local prefix="$1"
    echo "$prefix/bin"
    dirname "$($vn2w_triple-g++-posix -print-file-name=libstdc++-6.dll)"
    dirname "$($vn2w_triple-g++-posix -print-file-name=libwinpthread-1.dll)"
}

# Copies into DEST every DLL that the given programs and plugins import, and what those import in
# turn, from the folders of vn2w_dll_dirs. Windows' own DLLs are in none of them and stay out.
vn2w_copy_dlls() {
    local prefix="$1" dest="$2"
    shift 2
    local dirs=() queue=("$@") seen=" " file dll dir
    mapfile -t dirs < <(vn2w_dll_dirs "$prefix")
    while [ ${#queue[@]} -gt 0 ]; do
        file="${queue[0]}"
        queue=("${queue[@]:1}")
        while IFS= read -r dll; do
            case "$seen" in *" ${dll,,} "*) continue ;; esac
            seen+="${dll,,} "
            for dir in "${dirs[@]}"; do
                if [ -f "$dir/$dll" ]; then
                    cp "$dir/$dll" "$dest/"
                    queue+=("$dest/$dll")
                    break
                fi
            done
        done < <($vn2w_triple-objdump -p "$file" | sed -n 's/^[[:space:]]*DLL Name: //p')
    done
}
