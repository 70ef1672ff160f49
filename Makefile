# Two commands do everything on a fresh Debian 12 machine:
#   make run    install what is missing, build, open the window
#   make test   install what is missing, build, run every test
BUILD ?= build
JOBS ?= 2

.PHONY: all deps build run test clean references

all: build

deps:
	@scripts/install-deps.sh

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# Foreground on a usable display; otherwise on Xvfb, leaving screenshots in screenshots/.
# Builds only the program and the small tool that closes its window on Xvfb,
# not the tests and benchmarks: the window is up after about half the steps.
run: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target tessaro_run
	@scripts/run.sh $(BUILD)

# Every test, then the Windows build's (the 32-bit release checked as a file,
# the 64-bit program's tests and end-to-end run under Wine), then the web
# build's in headless Chromium, then every Linux test again under the
# sanitizers, then each fuzz target briefly.
test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --no-tests=error
	@$(MAKE) --no-print-directory test-windows
	@$(MAKE) --no-print-directory test-web
	@$(MAKE) --no-print-directory test-asan
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=$(FUZZ_TEST_SECONDS)

# The sanitizer and fuzz builds live in build-asan and build-fuzz (CMakePresets.json).
FUZZ_SECONDS ?= 300
FUZZ_TEST_SECONDS ?= 30
.PHONY: test-asan fuzz

# The whole project with AddressSanitizer, LeakSanitizer and UBSan; every test runs there.
test-asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# Each libFuzzer target for FUZZ_SECONDS; see fuzz/README.md.
fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	fuzz/run.sh build-fuzz $(FUZZ_SECONDS)

# The window's reference pictures in tests/references, taken anew from this
# build after a change meant to alter the window (tests/qt/SnapshotTest.cpp, and
# tests/qt/HighDensityTest.cpp at 200 % and 125 %).
references: build
	TESSARO_UPDATE_REFERENCES=1 QT_QPA_PLATFORM=offscreen $(BUILD)/tests/tessaro_form_tests --gtest_filter='Window/WindowReference.*:Pictures/PictureReference.IsThisBuildsPicture/*'
	for scale in 2 1.25; do \
	  TESSARO_UPDATE_REFERENCES=1 QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=$$scale \
	    $(BUILD)/tests/tessaro_density_tests --gtest_filter='HighDensity.WindowMatchesItsReference*' || exit 1; \
	done

clean:
	rm -rf $(BUILD)
	rm -rf build-asan build-fuzz $(WINDOWS_BUILDS) $(WEB_BUILD)

# The Windows program, cross-built with mingw-w64: the 32-bit release and a
# 64-bit build beside it (the one Wine runs here), each with its test programs
# and a zip for users (the .exe and the licence files).
# Both check their content with the Linux build's content check, built first.
WINDOWS_BUILDS = build-windows32 build-windows64
HOST_CONTENT_CHECK = $(CURDIR)/$(BUILD)/tools/tessaro_content_check
.PHONY: windows test-windows host-content-check
build-windows32/build.ninja: | deps
	cmake -S . -B build-windows32 -G Ninja --toolchain cmake/MinGW-i686.cmake -DCMAKE_BUILD_TYPE=Release \
	  -DTESSARO_HOST_CONTENT_CHECK=$(HOST_CONTENT_CHECK)
build-windows64/build.ninja: | deps
	cmake -S . -B build-windows64 -G Ninja --toolchain cmake/MinGW-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
	  -DTESSARO_HOST_CONTENT_CHECK=$(HOST_CONTENT_CHECK)
host-content-check: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target tessaro_content_check

windows: host-content-check build-windows32/build.ninja build-windows64/build.ninja
	cmake --build build-windows32 -j $(JOBS)
	cmake --build build-windows64 -j $(JOBS)

test-windows: windows
	ctest --test-dir build-windows32 --output-on-failure --no-tests=error
	ctest --test-dir build-windows64 --output-on-failure -j $(JOBS) --no-tests=error

# Benchmarks beside their floors, in a Release build of their own; ends with the
# table. The Windows start-up probe and its floors come from the 64-bit Windows
# build, and the benchmarks run them under Wine beside the Linux figures;
# bench-windows runs those alone. The web page's load (beside a plain page made
# from its layout) and its download size come from make web's build-web.
BENCH_BUILD ?= build-bench
.PHONY: bench bench-windows bench-build windows-bench-programs
bench-build: deps
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSARO_BUILD_BENCHMARKS=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target tessaro_bench
windows-bench-programs: host-content-check build-windows64/build.ninja
	cmake --build build-windows64 -j $(JOBS) --target tessaro_startup_probe tessaro_bare_window tessaro_bare_window_setup tessaro_same_windows
bench: bench-build windows-bench-programs web
	$(BENCH_BUILD)/bench/tessaro_bench
bench-windows: bench-build windows-bench-programs
	$(BENCH_BUILD)/bench/tessaro_bench --benchmark_filter=Windows

# The wizard in the browser, built with emscripten in build-web: index.html,
# tessaro.js and tessaro.wasm, the folder a site serves. The embed tool and the
# content check run on this machine, so they are the Linux build's, built first.
# emcc needs Debian's JavaScript modules, and Node 20 at build time (libjpeg's
# configure runs its checks in node) needs fetch off.
WEB_BUILD = build-web
WEB_ENV = NODE_PATH=/usr/share/nodejs
HOST_TOOLS = $(CURDIR)/$(BUILD)/tools
.PHONY: web test-web serve-web host-tools
host-tools: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target tessaro_embed tessaro_content_check
$(WEB_BUILD)/build.ninja: | deps
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DTESSARO_HOST_TOOLS_DIR=$(HOST_TOOLS) -DCMAKE_CROSSCOMPILING_EMULATOR="/usr/bin/node;--no-experimental-fetch"
web: host-tools $(WEB_BUILD)/build.ninja
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS) --target tessaro

# The web build's test programs, each in a page of headless Chromium, and the
# end-to-end run of the page (tests/web, tests/e2e).
test-web: host-tools $(WEB_BUILD)/build.ninja
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)
	ctest --test-dir $(WEB_BUILD) --output-on-failure -j $(JOBS) --no-tests=error

# The built page on this machine only, at the address it prints.
WEB_PORT ?= 8490
serve-web: web
	@echo "The wizard is at http://127.0.0.1:$(WEB_PORT)/ (Ctrl+C stops the server)"
	/usr/bin/python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory $(WEB_BUILD)
