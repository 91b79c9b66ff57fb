# The Windows cross build: packages, and ICU and Qt built once for Windows into the user's cache
# folder. Sourced by scripts/build-windows and scripts/test-windows.
source "$root/scripts/deps.sh"

vn2w_triple=x86_64-w64-mingw32
vn2w_jobs="${VN2_JOBS:-8}"
vn2w_packages=(g++-mingw-w64-x86-64-posix mingw-w64-tools ninja-build wine wine64 dpkg-dev
    python3 qt6-translations-l10n qt6-l10n-tools zip unzip icu-devtools)
# qt6-l10n-tools: the host's lrelease builds the English texts for Windows too;
# icu-devtools: icupkg and genccode of the host's ICU, which is the version built for Windows, to
# make the smaller data DLL.

vn2w_sudo() {
    if [ "$(id -u)" -ne 0 ]; then sudo "$@"; else "$@"; fi
}

# apt-get source needs a deb-src entry. When there is none, one is added for every Debian archive
# and suite that the deb entries already use, and removed again once the sources are fetched.
vn2w_deb_src=/etc/apt/sources.list.d/vn2edit-deb-src.sources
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
    echo "No deb-src entry in the apt sources: adding $vn2w_deb_src for Debian's source packages"
    echo "(removed again when the sources are fetched):"
    echo "$entry" | sed 's/^/    /'
    echo "$entry" | vn2w_sudo tee "$vn2w_deb_src" >/dev/null
    vn2_apt update -qq
}

# Builds that fetch sources (for any cache folder, of any user) hold this lock shared while they
# need the deb-src entry; the last one to finish removes the entry.
vn2w_deb_src_lock=/tmp/vn2edit-deb-src.lock
vn2w_hold_deb_src() {
    touch "$vn2w_deb_src_lock" 2>/dev/null || true
    exec 8<"$vn2w_deb_src_lock"
    flock -s 8
}

# Takes away the deb-src entry that vn2w_ensure_deb_src added (this time or in a run that stopped
# halfway: the file is ours by its name), and the source lists it brought, unless another build
# still fetches with it. Removing the file by hand and running apt-get update does the same.
vn2w_remove_deb_src() {
    [ -f "$vn2w_deb_src" ] || return 0
    touch "$vn2w_deb_src_lock" 2>/dev/null || true
    exec 8<"$vn2w_deb_src_lock"
    if ! flock -x -n 8; then
        echo "$vn2w_deb_src stays while another build fetches sources; that build removes it"
        return 0
    fi
    echo "Removing $vn2w_deb_src again"
    vn2w_sudo rm -f "$vn2w_deb_src"
    vn2_apt update -qq || true
    exec 8<&-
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

# The unpacked source tree of PKG (for the host's BINARY) in the current folder, fetched when it
# is not there yet.
vn2w_source_tree() {
    local pkg="$1" binary="$2" dir
    dir="$(ls -d "$pkg"-[0-9]*/ 2>/dev/null | head -1)"
    if [ -z "$dir" ]; then
        # Called as $(...), where a failure does not end the script by itself.
        vn2w_fetch_source "$pkg" "$binary" >&2 || return 1
        dir="$(ls -d "$pkg"-[0-9]*/ 2>/dev/null | head -1)"
        if [ -z "$dir" ]; then
            echo "apt-get source $pkg left no source tree in $PWD" >&2
            return 1
        fi
    fi
    (cd "$dir" && pwd)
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
    local src
    src="$(vn2w_source_tree icu libicu-dev)/source"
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
    local src
    src="$(vn2w_source_tree qt6-base qt6-base-dev)"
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

# The ICU data that the Windows build ships: only the items data/windows/icu-data.filter keeps.
# Qt links ICU's import libraries, which name the data DLL and its one symbol and nothing of its
# content, so the data DLL is made again on its own, without building ICU or Qt; its marker
# carries the filter's checksum.
vn2w_icu_filter="$root/data/windows/icu-data.filter"
vn2w_icu_data_marker() {
    echo "$1/.icu-data-$(sha256sum "$vn2w_icu_filter" | cut -c1-16)"
}

vn2w_build_icu_data() {
    local prefix="$1" work="$2" marker
    marker="$(vn2w_icu_data_marker "$prefix")"
    [ -f "$marker" ] && return 0
    echo "== The ICU data for Windows, as $(basename "$vn2w_icu_filter") filters it"
    local start=$SECONDS
    mkdir -p "$work" && cd "$work"
    local dat
    dat="$(vn2w_source_tree icu libicu-dev)/source/data/in"
    dat="$(ls "$dat"/icudt*l.dat)"
    local name base data="$work/icu-data"
    name="$(basename "$dat")" # icudt72l.dat: icupkg wants that name on the filtered copy too
    base="${name%l.dat}"      # icudt72, the DLL's name and its symbol's prefix
    rm -rf "$data" && mkdir -p "$data/out"
    # The host's tools, of the same ICU version (Debian keeps two of them in sbin).
    local PATH="$PATH:/usr/sbin"
    icupkg -l "$dat" | sort >"$data/all.lst"
    local line pattern item found
    : >"$data/keep.lst"
    while IFS= read -r line; do
        pattern="${line%%#*}"
        pattern="${pattern//[[:space:]]/}"
        [ -z "$pattern" ] && continue
        found=0
        while IFS= read -r item; do
            # shellcheck disable=SC2053 # the pattern is a pattern
            if [[ $item == $pattern ]]; then
                echo "$item" >>"$data/keep.lst"
                found=1
            fi
        done <"$data/all.lst"
        if [ "$found" = 0 ]; then
            echo "$vn2w_icu_filter: no ICU data item matches '$pattern'" >&2
            return 1
        fi
    done <"$vn2w_icu_filter"
    sort -u -o "$data/keep.lst" "$data/keep.lst"
    grep -vxFf "$data/keep.lst" "$data/all.lst" >"$data/remove.lst" || true
    # icupkg refuses a package in which a kept item misses one that it needs.
    vn2w_log "$data/log" icupkg -r "$data/remove.lst" "$dat" "$data/out/$name"
    vn2w_log "$data/log" genccode -q -a gcc-mingw64 -e "$base" -d "$data" "$data/out/$name"
    vn2w_log "$data/log" $vn2w_triple-gcc-posix -shared -o "$data/$base.dll" "$data/${name%.dat}_dat.S"
    $vn2w_triple-strip "$data/$base.dll"
    # Renamed into place: a program that runs from the prefix meanwhile keeps the file it opened.
    cp "$data/$base.dll" "$prefix/bin/$base.dll.new"
    mv -f "$prefix/bin/$base.dll.new" "$prefix/bin/$base.dll"
    rm -f "$prefix"/.icu-data-*
    touch "$marker"
    echo "   $base.dll: $(wc -l <"$data/keep.lst") items, $(du -h "$prefix/bin/$base.dll" | cut -f1)," \
        "in $((SECONDS - start)) s"
}

# The licence texts of what the zip ships, from the source packages the build used, kept in the
# prefix beside the DLLs: Qt's own licences and those of the code built into Qt's DLLs, ICU's, and
# Debian's per-file summaries of both.
vn2w_licenses_dir() { echo "$1/share/vn2edit-licenses"; }

vn2w_collect_licenses() {
    local prefix="$1" work="$2" dest
    dest="$(vn2w_licenses_dir "$prefix")"
    [ -f "$dest/.done" ] && return 0
    echo "== Licence texts of Qt and ICU from their source packages"
    mkdir -p "$work" && cd "$work"
    local qt icu
    qt="$(vn2w_source_tree qt6-base qt6-base-dev)"
    icu="$(vn2w_source_tree icu libicu-dev)"
    rm -rf "$dest" && mkdir -p "$dest/Qt" "$dest/ICU"
    cp "$qt"/LICENSES/{LGPL-3.0-only,GPL-3.0-only,GPL-2.0-only}.txt "$dest/Qt/"
    cp "$qt/debian/copyright" "$dest/Qt/debian-copyright.txt"
    # The code of others inside Qt Core, Gui and Widgets, each folder with its attribution (which
    # holds the copyright lines) and the licence files that attribution names.
    local dir file
    for dir in src/3rdparty/{blake2,double-conversion,easing,freetype,harfbuzz-ng,icc,libpng,md4,md4c,md5,pcre2,rfc6234,sha1,sha3,tinycbor,zlib} \
        src/corelib/{kernel,text,tools} src/gui/{painting,text,opengl}; do
        mkdir -p "$dest/Qt/$dir"
        cp "$qt/$dir/qt_attribution.json" "$dest/Qt/$dir/"
        while IFS= read -r file; do
            file="$(realpath -m --relative-to="$qt" "$qt/$dir/$file")"
            mkdir -p "$dest/Qt/$(dirname "$file")"
            cp "$qt/$file" "$dest/Qt/$file"
        done < <(sed -nE 's/.*"LicenseFile"[[:space:]]*:[[:space:]]*"([^"]+)".*/\1/p' \
            "$qt/$dir/qt_attribution.json")
    done
    cp "$icu/LICENSE" "$dest/ICU/LICENSE"
    cp "$icu/debian/copyright" "$dest/ICU/debian-copyright.txt"
    touch "$dest/.done"
}

# Makes sure ICU and Qt for Windows are in the cache, building them on first use, with the
# filtered ICU data and the licence texts. One build at a time: a second script waits for the
# first.
vn2w_ensure_qt() {
    local prefix cache
    prefix="$(vn2w_prefix)"
    cache="$(vn2w_cache)"
    mkdir -p "$cache"
    (
        flock 9
        local work="$cache/work-$(basename "$prefix")"
        # The steps share the sources they fetch; what a stopped run left there is not trusted.
        rm -rf "$work"
        if [ ! -f "$prefix/.qt-done" ] || [ ! -f "$(vn2w_icu_data_marker "$prefix")" ] ||
            [ ! -f "$(vn2w_licenses_dir "$prefix")/.done" ]; then
            vn2w_hold_deb_src
            vn2w_ensure_deb_src
        fi
        if [ ! -f "$prefix/.qt-done" ]; then
            vn2w_build_icu "$prefix" "$work"
            vn2w_build_qt "$prefix" "$work"
        fi
        vn2w_build_icu_data "$prefix" "$work"
        vn2w_collect_licenses "$prefix" "$work"
        vn2w_remove_deb_src
        rm -rf "$work"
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
