# What the scripts of .ci/ share, sourced by each from the top of the
# source tree: where the golden transcripts are, how a check fails, the
# README's commands, and a program's run on a golden transcript.

golden_dir=tests/golden

# The check ends with its message on standard error, named by its script.
fail() {
  echo "$(basename "$0"): $*" >&2
  exit 1
}

# The README's command that ends with ENDING, from README (README.md unless
# given): the README writes each of its two commands as a code line of its
# own, indented by four blanks.
#
#   readme_command 'ctest --preset default' [README]
readme_command() {
  local readme=${2:-README.md} line
  line=$(grep -E "^    cmake --preset default && cmake --build --preset default && $1\$" "$readme") ||
    fail "$readme has no command ending with '$1'"
  echo "${line#    }"
}

# PROGRAM must write the golden transcript dialogue_one_system exactly (its
# .out file has LF where the program writes CR LF), end with status 0, and
# name VERSION in the first line of its --version.
#
#   check_program PROGRAM VERSION
check_program() {
  local program=$1 version=$2 output status=0 version_text
  output=$(mktemp)
  "$program" <"$golden_dir/dialogue_one_system.in" >"$output" || status=$?
  ((status == 0)) || fail "$program ended with status $status"
  cmp <(sed -z 's/\n/\r\n/g' "$golden_dir/dialogue_one_system.out") "$output" ||
    fail "$program: standard output differs from dialogue_one_system.out"
  rm -f "$output"
  version_text=$("$program" --version)
  [[ "${version_text%%$'\n'*}" == "gauss-seidel $version"$'\r' ]] || fail "$program --version is not $version"
  echo "ok: $program writes dialogue_one_system byte for byte"
}

# The version given to project(), from a configured build folder.
#
#   project_version BUILD_DIR
project_version() {
  sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$1/CMakeCache.txt" | grep . || fail "$1 is not a configured build"
}

# Every link of the Markdown files under DIR that names a file (not an
# address, not a place in the same page) must name one under DIR: an
# installed README and the pages it links to lead only to what is installed.
#
#   check_installed_links DIR
check_installed_links() {
  local page target missing=""
  while IFS= read -r -d '' page; do
    while IFS= read -r target; do
      target=${target%%#*}
      [[ -z "$target" || "$target" == *:* ]] && continue
      [[ -e "$(dirname "$page")/$target" ]] || missing+=" ${page#"$1"/} -> $target;"
    done < <(grep -oE '\]\([^) ]+\)' "$page" | sed -E 's/^\]\((.*)\)$/\1/')
  done < <(find "$1" -name '*.md' -print0)
  [[ -z "$missing" ]] || fail "links to what is not installed:$missing"
  echo "ok: every link of the Markdown pages in $1 leads to a file installed there"
}
