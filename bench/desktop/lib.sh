# What the desktop measurements share (sourced by bench/desktop.sh and
# bench/rest.sh): the Release build of the game and of the plain Qt program,
# and virtual X screens.

# bench_build ROOT BUILD: configures and builds the game and bench/QtFloor.cpp.
bench_build() {
  cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVANE_TESTS=OFF -DQUORVANE_BENCH=ON \
    -DQUORVANE_SANITIZE=OFF >/dev/null
  cmake --build "$2" --target quorvane qt_floor -- -j"${JOBS:-3}" >/dev/null
}

# bench_free_display FROM: the first display number from FROM with no X server.
bench_free_display() {
  local n
  for n in $(seq "$1" $(($1 + 40))); do [ -e "/tmp/.X$n-lock" ] || { echo "$n"; return; }; done
  echo "no free display from :$1" >&2; return 1
}

# bench_xvfb NUMBER WxH: starts Xvfb on :NUMBER and waits until it answers;
# its process id is left in bench_pid.
bench_xvfb() {
  Xvfb ":$1" -screen 0 "${2}x24" -nolisten tcp -noreset >/dev/null 2>&1 &
  bench_pid=$!
  local _
  for _ in $(seq 50); do DISPLAY=":$1" xdpyinfo >/dev/null 2>&1 && return; sleep 0.1; done
  echo "Xvfb :$1 did not start" >&2; return 1
}
