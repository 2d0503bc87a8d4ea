# shellcheck shell=bash
# What ./play, ./check and ./bench share. Progress goes to standard error, which leaves the output to the program.
set -euo pipefail
root=$(realpath "$(dirname "${BASH_SOURCE[0]}")/..")

say() { echo "==> $*" >&2; }

install_packages() {
  if ! command -v dpkg-query >/dev/null; then
    say "This is not Debian: see packages.txt for what must be installed"
    return
  fi
  local missing sudo=()
  mapfile -t missing < <(comm -23 \
    <(sed '/^#/d; /^$/d' "$root/packages.txt" | sort) \
    <(dpkg-query --show --showformat '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p' | sort))
  ((${#missing[@]})) || return 0

  ((EUID == 0)) || sudo=(sudo)
  say "Installing${sudo[*]:+ with sudo}: ${missing[*]}"
  if ((EUID != 0)) && ! command -v sudo >/dev/null; then
    say "There is no sudo. As root, run: apt-get install ${missing[*]}"
    return 1
  fi
  "${sudo[@]}" apt-get update >&2 || say "Going on with the package lists at hand"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install --yes --no-install-recommends "${missing[@]}" >&2
}

# One compiler a processor, but no more than there are gigabytes of memory for.
job_count() {
  local processors gigabytes
  processors=$(nproc)
  gigabytes=$(($(sed -n 's/^MemTotal: *\([0-9]*\).*/\1/p' /proc/meminfo) / 1000000))
  echo $((gigabytes < 1 ? 1 : gigabytes < processors ? gigabytes : processors))
}

# build PRESET FOLDER TARGET
build() {
  say "Building $3 in $2/"
  [[ -f $root/$2/build.ninja ]] || cmake -S "$root" --preset "$1" --log-level=WARNING >&2
  cmake --build "$root/$2" --target "$3" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(job_count)}" >&2
}
