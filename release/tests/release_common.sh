# Shared steps of the release zip tests. Source this file.

fail() { echo "FAIL: $*"; exit 1; }

# The zip's file names, sorted, without folder entries.
zip_files() { unzip -Z1 "$1" | grep -v '/$' | LC_ALL=C sort; }

# unpack_zip ZIP FOLDER: unpacks with an unzip of its own, as a user would.
unpack_zip() {
    mkdir -p "$2" && unzip -q "$1" -d "$2" || fail "could not unpack $1"
}

# A Unix path as Windows programs under Wine see it (drive Z: is the root).
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
