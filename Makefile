# Two commands do everything on a fresh Debian 12 machine:
#   make run    install what is missing, build, open the window
#   make test   install what is missing, build, run every test
# Every build is a preset of CMakePresets.json (its folder is build-PRESET,
# the dev preset's is build), configured, built and tested with CMake's own
# commands: this file installs the packages and chains the presets.
BUILD = build
JOBS ?= 2
# The brand folder every build is made under (README.md, Rebranding), e.g.
# make BRAND=../our-brand run. It is handed to every configure, so naming
# another brand configures the folders again.
BRAND ?= brand

.PHONY: all deps build run test clean references

all: build

deps:
	@scripts/install-deps.sh

# configure-PRESET configures the preset's folder, again when it is there:
# quickly, and so that a changed preset or BRAND takes effect. Besides its
# preset each is given BRAND as TESSARO_BRAND, and PRESET_ARGS, set below for
# the builds that need more.
CACHE_ARGS = -DTESSARO_BRAND=$(abspath $(BRAND))
configure-%: deps
	cmake --preset $* $(CACHE_ARGS) $(PRESET_ARGS)

build: configure-dev
	cmake --build --preset dev -j $(JOBS)

# Foreground on a usable display; otherwise on Xvfb, leaving screenshots in screenshots/.
# Builds only the program and the small tool that closes its window on Xvfb,
# not the tests and benchmarks: the window is up after about half the steps.
run: configure-dev
	cmake --build --preset dev -j $(JOBS) --target tessaro_run
	@scripts/run.sh $(BUILD)

# Every test, then the Windows build's (the 32-bit release checked as files,
# the 64-bit program's tests, end-to-end run and installer under Wine), then
# the web build's in headless Chromium, then the Harbour test brand's builds
# and runs, then every Linux test again under the sanitizers, then each fuzz
# target briefly.
test: build
	ctest --preset dev -j $(JOBS)
	@$(MAKE) --no-print-directory test-windows
	@$(MAKE) --no-print-directory test-web
	@$(MAKE) --no-print-directory test-fixture-brand
	@$(MAKE) --no-print-directory test-asan
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=$(FUZZ_TEST_SECONDS)

FUZZ_SECONDS ?= 300
FUZZ_TEST_SECONDS ?= 30
.PHONY: test-asan fuzz

# The whole project with AddressSanitizer, LeakSanitizer and UBSan; every test runs there.
test-asan: configure-asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# Each libFuzzer target for FUZZ_SECONDS, the fuzz preset's tests; see fuzz/README.md.
configure-fuzz: private PRESET_ARGS = -DTESSARO_FUZZ_SECONDS=$(FUZZ_SECONDS)
fuzz: configure-fuzz
	cmake --build --preset fuzz -j $(JOBS)
	ctest --preset fuzz -j $(JOBS)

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
	rm -rf $(BUILD) build-asan build-fuzz build-bench $(WINDOWS_BUILDS) build-web $(FIXTURE_BUILDS)

# The Windows and web builds run tools on this machine while they build (the
# embed tool, the content check, the definition merge): the dev build's, built
# first, so that the cross builds make no copies of their own.
.PHONY: host-tools
host-tools: configure-dev
	cmake --build --preset dev -j $(JOBS) --target tessaro_embed tessaro_content_check tessaro_merge_definition
configure-windows32 configure-windows64 configure-web: host-tools
configure-windows32 configure-windows64 configure-web: private PRESET_ARGS = -DTESSARO_HOST_TOOLS_DIR=$(CURDIR)/$(BUILD)/tools

# The Windows program, cross-built with mingw-w64: the 32-bit release and a
# 64-bit build beside it (the one Wine runs here), each with its test
# programs, a zip for users (the .exe and the licence files) and an installer
# (tessaro-VERSION-win32.msi, -win64.msi).
WINDOWS_BUILDS = build-windows32 build-windows64
.PHONY: windows test-windows
windows: configure-windows32 configure-windows64
	cmake --build --preset windows32 -j $(JOBS)
	cmake --build --preset windows64 -j $(JOBS)

test-windows: windows
	ctest --preset windows32 -j $(JOBS)
	ctest --preset windows64 -j $(JOBS)

# Benchmarks beside their floors, in a Release build of their own; ends with the
# table. The Windows start-up probe and its floors come from the 64-bit Windows
# build, and the benchmarks run them under Wine beside the Linux figures;
# bench-windows runs those alone. The web page's load (beside a plain page made
# from its layout) and its download size come from make web's build-web.
.PHONY: bench bench-windows bench-build windows-bench-programs
bench-build: configure-bench
	cmake --build --preset bench -j $(JOBS)
windows-bench-programs: configure-windows64
	cmake --build --preset windows64 -j $(JOBS) --target tessaro_startup_probe tessaro_bare_window tessaro_bare_window_setup tessaro_same_windows
bench: bench-build windows-bench-programs web
	build-bench/bench/tessaro_bench
bench-windows: bench-build windows-bench-programs
	build-bench/bench/tessaro_bench --benchmark_filter=Windows

# The wizard in the browser, built with emscripten in build-web: index.html,
# tessaro.js and tessaro.wasm, the folder a site serves. What emscripten needs
# at build time is in its toolchain file (cmake/Emscripten.cmake), so the
# folder also builds by hand: cmake --build build-web.
.PHONY: web test-web serve-web
web: configure-web
	cmake --build --preset web -j $(JOBS) --target tessaro

# The web build's test programs, each in a page of headless Chromium, and the
# end-to-end run of the page (tests/web, tests/e2e).
test-web: configure-web
	cmake --build --preset web -j $(JOBS)
	ctest --preset web -j $(JOBS)

# The built page on this machine only, at the address it prints.
WEB_PORT ?= 8490
serve-web: web
	@echo "The wizard is at http://127.0.0.1:$(WEB_PORT)/ (Ctrl+C stops the server)"
	/usr/bin/python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory build-web

# A second brand, kept as a test fixture (tests/brands/harbour), built from the
# dev, windows64 and web presets into folders of its own: only the program and
# what its end-to-end runs and package checks need, which then run on it and
# expect its words, names, addresses and package data (the shipped brand's
# builds above run the rest).
FIXTURE_BRAND = $(CURDIR)/tests/brands/harbour
FIXTURE_BUILDS = build-harbour build-harbour-windows64 build-harbour-web
FIXTURE_ARGS = -DTESSARO_BRAND=$(FIXTURE_BRAND) -DTESSARO_HOST_TOOLS_DIR=$(CURDIR)/$(BUILD)/tools
.PHONY: test-fixture-brand
test-fixture-brand: host-tools
	cmake --preset dev -B build-harbour $(FIXTURE_ARGS)
	cmake --build build-harbour -j $(JOBS) --target tessaro tessaro_wm_close tessaro_package_docs
	ctest --test-dir build-harbour --output-on-failure -j $(JOBS) --no-tests=error -R '^(e2e|packaging)[.]'
	cmake --preset windows64 -B build-harbour-windows64 $(FIXTURE_ARGS)
	cmake --build build-harbour-windows64 -j $(JOBS) --target tessaro tessaro_window_probe tessaro_url_logger
	ctest --test-dir build-harbour-windows64 --output-on-failure --no-tests=error \
	  -R '^(e2e[.]windows|packaging[.]windows_executable)$$'
	cmake --preset web -B build-harbour-web $(FIXTURE_ARGS)
	cmake --build build-harbour-web -j $(JOBS) --target tessaro
	ctest --test-dir build-harbour-web --output-on-failure --no-tests=error -R '^e2e[.]web$$'
