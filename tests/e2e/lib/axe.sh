# axe-core for the browser tests: fetched from npm once into a cache folder. Sets AXE to
# its axe.min.js, or to - with the reason told when npm cannot fetch it. Needs common.sh.
fetch_axe() {
    cache=${XDG_CACHE_HOME:-$HOME/.cache}/zek-logo-tests/axe-core
    AXE=$cache/axe.min.js
    if [ ! -s "$AXE" ] && command -v npm >/dev/null 2>&1; then
        make_work_folder
        if (cd "$WORK" && timeout 120 npm pack axe-core@4 --silent >npm.log 2>&1) &&
            tar -xzf "$WORK"/axe-core-*.tgz -C "$WORK" package/axe.min.js; then
            mkdir -p "$cache" && mv "$WORK/package/axe.min.js" "$AXE"
        else
            echo "axe-core left out: npm could not fetch it: $(tail -n 1 "$WORK/npm.log" 2>/dev/null)"
        fi
    fi
    [ -s "$AXE" ] || AXE=-
}
