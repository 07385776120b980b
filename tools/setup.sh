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
