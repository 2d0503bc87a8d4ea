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

# start_test_server FOLDER
# A throw-away PostgreSQL server in FOLDER, on loopback and a free port, with the database "mirvo_test". It asks for a
# password, which only the password file that `test_server_passfile` names gives. Sets `test_server_url`, and
# `test_server_control`, a script that stops (`stop`) and starts (`start`) the server again on the same port. Answers 1
# when there is no PostgreSQL server to run.
start_test_server() {
  local bin folder=$1 port password run=()
  bin=$(find /usr/lib/postgresql -maxdepth 2 -name bin -type d 2>/dev/null | sort -V | tail -n 1)
  [[ -n $bin ]] || return 1
  # The server refuses to run as root.
  ((EUID != 0)) || run=(runuser -u nobody --)
  rm -rf "$folder"
  mkdir -p "$folder"
  ((EUID != 0)) || chown nobody "$folder"
  if ((EUID == 0)) && ! runuser -u nobody -- test -w "$folder"; then
    say "The server's user cannot reach $folder: the test database goes to a temporary folder"
    rm -rf "$folder"
    folder=$(mktemp -d)
    chown nobody "$folder"
  fi
  password=$(head -c 24 /dev/urandom | base64 | tr -d '/+=')
  echo "$password" >"$folder/password"
  chmod 600 "$folder/password"
  ((EUID != 0)) || chown nobody "$folder/password"
  "${run[@]}" "$bin/initdb" --pgdata="$folder/data" --username=mirvo --pwfile="$folder/password" \
    --auth=scram-sha-256 --encoding=UTF8 --locale=C.UTF-8 >"$folder/initdb.log"

  port=$((20000 + RANDOM % 20000))
  while (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; do port=$((port + 1)); done
  test_server_control=$folder/control
  {
    echo '#!/bin/bash'
    echo '# control stop|start: stops the test database, or starts it again.'
    printf '%q ' exec "${run[@]}" "$bin/pg_ctl" --pgdata="$folder/data" --log="$folder/server.log" --wait --silent \
      --mode=fast --options="-c listen_addresses=127.0.0.1 -c port=$port -c unix_socket_directories=''"
    echo '"$1"'
  } >"$test_server_control"
  chmod 700 "$test_server_control"
  say "Starting a test database on port $port"
  "$test_server_control" start

  test_server_passfile=$folder/passfile
  echo "127.0.0.1:$port:*:mirvo:$password" >"$test_server_passfile"
  chmod 600 "$test_server_passfile"
  PGPASSFILE=$test_server_passfile "$bin/createdb" --host=127.0.0.1 --port="$port" --username=mirvo mirvo_test
  test_server_url="postgresql://mirvo@127.0.0.1:$port/mirvo_test"
}

# start_test_database FOLDER
# The throw-away server of start_test_server, which the tests find through MIRVO_TEST_POSTGRES_URL and PGPASSFILE, and
# which stops when the script ends.
start_test_database() {
  if ! start_test_server "$1"; then
    say "There is no PostgreSQL server: its tests are skipped"
    return
  fi
  # shellcheck disable=SC2064 # The command is made now, while the names hold.
  trap "$(printf '%q ' "$test_server_control" stop)" EXIT
  export PGPASSFILE=$test_server_passfile
  export MIRVO_TEST_POSTGRES_URL=$test_server_url
}
