# Sourced by the check scripts: ensure_tool COMMAND PACKAGE installs the
# Debian PACKAGE (through sudo when not root) when COMMAND is missing.
ensure_tool() {
    command -v "$1" >/dev/null 2>&1 && return 0
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "installing $2 for $1" >&2
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "$2"
}
