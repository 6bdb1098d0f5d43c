#!/usr/bin/env bash
# scripts/install-deps waits for the package lock that another apt-get holds, and says so; with
# the lock free it says nothing of it. The package tools are stand-ins that install nothing.
set -euo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
stand_in() {
    printf '#!/usr/bin/env bash\n%s\n' "$2" > "$work/bin/$1"
    chmod +x "$work/bin/$1"
}
stand_in dpkg-query 'exit 1' # nothing is installed
stand_in apt-get "echo \"\$*\" >> '$work/apt-get.calls'"
stand_in sudo 'exec "$@"'
stand_in locale 'echo de_DE.utf8'
stand_in localedef 'exit 0'
stand_in npm 'exit 0'
stand_in node 'exit 0'
run() {
    PATH="$work/bin:$PATH" DIR5_DPKG_LOCK="$work/lock" bash "$script" > "$work/out" 2>&1 || {
        cat "$work/out"
        echo "install-deps failed"
        exit 1
    }
}
fail() {
    echo "$1"
    echo "--- its output:"
    cat "$work/out"
    exit 1
}

# The lock free: apt-get is told to wait for it, nothing said of it.
touch "$work/lock"
run
grep -q "^Installing: g++ cmake " "$work/out" || fail "no list of what is installed"
if grep -q "package lock" "$work/out"; then fail "a free lock was said to be held"; fi
[ "$(sed -n 1p "$work/apt-get.calls")" = "-o DPkg::Lock::Timeout=300 update -qq" ] ||
    fail "apt-get update does not wait for the lock: $(sed -n 1p "$work/apt-get.calls")"
case "$(sed -n 2p "$work/apt-get.calls")" in
"-o DPkg::Lock::Timeout=300 install -y -qq --no-install-recommends g++ cmake "*) ;;
*) fail "apt-get install does not wait for the lock: $(sed -n 2p "$work/apt-get.calls")" ;;
esac

# Another process holds the lock (flock, on a descriptor of this test that the script does
# not inherit): the script names the process and says that it waits.
exec 9> "$work/lock"
flock 9
grep -q ":$(stat -c %i "$work/lock") " /proc/locks || fail "the test could not take the lock"
run 9>&-
expected='^The package lock is held by process [0-9]+ \([^)]+\): waiting for it, up to 5 minutes\.$'
[ "$(grep -c -E "$expected" "$work/out")" = 2 ] ||
    fail "not said twice (update, install): $expected"
echo "install-deps waits for the package lock and says so"
