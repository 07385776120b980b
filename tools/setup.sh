# The steps that ./play and ./test share. Source this with $root set to the checkout.

as_root() {
    if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

# install_packages NAME...: installs those that are missing.
install_packages() {
    local missing=() package
    for package in "$@"; do
        [ "$(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null)" = installed ] || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    if ! command -v apt-get >/dev/null; then
        echo "This is not Debian: install the equivalents of tools/packages.txt yourself if the build fails."
        return 0
    fi
    if [ "$(id -u)" != 0 ] && ! command -v sudo >/dev/null; then
        echo "Missing packages: ${missing[*]}" >&2
        echo "There is no sudo here: as root, run apt-get install --no-install-recommends ${missing[*]}" >&2
        echo "then run this again." >&2
        return 1
    fi
    echo "Installing missing packages: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

play_packages() { sed '/^\[test\]/,$d; s/#.*//' "$root/tools/packages.txt"; }
all_packages() { sed '/^\[test\]/d; s/#.*//' "$root/tools/packages.txt"; }

# configure PRESET [OPTION...]: quiet unless it fails.
configure() {
    local output
    output=$(cmake -S "$root" --preset "$@" 2>&1) || { echo "$output" >&2; return 1; }
}

# run_whole BUILD [SEED]: runs every test binary of the build in one process, once in order and once shuffled with the
# seed (a random one when left out, always printed), the runs side by side, PALISK_TEST_JOBS at once (all cores by
# default). CTest gives each case a process of its own, so only a run like this shows a case that passes only after
# another, or leaves something behind that breaks the next. Prints the output of each run that fails; the seed repeats
# its order: build/kart_tests --gtest_shuffle --gtest_random_seed=SEED. PALISK_TEST_RUNNER, a command split at
# spaces, runs each binary in its stead (as run_whole_as_nobody does).
run_whole() {
    local build seed=${2:-$((RANDOM % 99999 + 1))} jobs=${PALISK_TEST_JOBS:-$(nproc)} logs binary status failed=0
    local started=$SECONDS
    build=$(cd "$1" && pwd)
    logs=$(mktemp -d)
    echo "Running every test binary whole${PALISK_TEST_RUNNER:+ through $PALISK_TEST_RUNNER}, in order and shuffled" \
        "with --gtest_random_seed=$seed"
    for binary in "$build"/*_tests; do
        printf '%s\0' "$binary" "$logs/${binary##*/}-in-order" 0 "$binary" "$logs/${binary##*/}-shuffled" "$seed"
    done | PALISK_TEST_RUNNER=${PALISK_TEST_RUNNER:-} xargs -0 -n 3 -P "$jobs" sh -c '
        binary=$1 log=$2 seed=$3
        set -- --gtest_brief=1
        [ "$seed" = 0 ] || set -- "$@" --gtest_shuffle --gtest_random_seed="$seed"
        # A hang fails the run rather than the patience of CI.
        cd "${binary%/*}" && timeout 1200 $PALISK_TEST_RUNNER "$binary" "$@" >"$log.log" 2>&1
        echo $? >"$log.status"' run
    for status in "$logs"/*.status; do
        [ "$(cat "$status")" != 0 ] || continue
        echo "FAILED run whole: $(basename "$status" .status) (exit $(cat "$status"))"
        cat "${status%.status}.log"
        failed=1
    done
    rm -rf "$logs"
    echo "Whole runs took $((SECONDS - started)) s"
    return $failed
}

# run_whole_as_nobody BUILD [SEED]: run_whole as the user nobody, for root, who may write anywhere and mount anything,
# to see what any other user sees: each binary starts with a fresh login's environment, and a home and a temporary
# folder of their own. The checkout's own folders must be open to others, as a clone's are.
run_whole_as_nobody() {
    local build home status=0 group closed hold
    build=$(cd "$1" && pwd)
    group=$(id -g nobody)
    local as_nobody="setpriv --reuid=nobody --regid=$group --clear-groups"
    closed=$(first_folder_closed_to "$as_nobody" "$build")
    if [ -n "$closed" ] && [ "${root#"$closed"/}" != "$root" ]; then
        # A clone in a folder closed to others, such as root's home: in a mount namespace of this run alone, an empty
        # folder open to all covers the closed one, with the checkout bound back at its own path, where the build's
        # links expect it.
        hold=$(mktemp -d)
        unshare --mount --propagation private bash -c '
            set -euo pipefail
            root=$1 closed=$2 hold=$3
            shift 3
            mount --bind "$closed" "$hold"
            mount -t tmpfs -o mode=755 palisk-open "$closed"
            mkdir -p "$root"
            mount --bind "$hold/${root#"$closed"/}" "$root"
            source "$root/tools/setup.sh"
            run_whole_as_nobody "$@"' run "$root" "$closed" "$hold" "$build" "${@:2}" || status=$?
        rmdir "$hold"
        return $status
    fi
    if [ -n "$closed" ]; then
        echo "The user nobody cannot open $closed: open the checkout's folders to others (chmod o+rx)." >&2
        return 1
    fi
    home=$(mktemp -d)
    chown "nobody:$group" "$home"
    chmod 700 "$home"
    PALISK_TEST_RUNNER="$as_nobody --reset-env env HOME=$home TMPDIR=$home" run_whole "$build" "${@:2}" || status=$?
    rm -rf "$home"
    return $status
}

# first_folder_closed_to RUNNER PATH: the first folder on the way to PATH, itself included, that RUNNER may not enter.
first_folder_closed_to() {
    local runner=$1 part prefix="" parts
    IFS=/ read -ra parts <<<"${2#/}"
    for part in "${parts[@]}"; do
        prefix+=/$part
        $runner test -x "$prefix" || { echo "$prefix"; return 0; }
    done
}
