# Builds, runs and tests the desktop demo. `make run` and `make test` first install
# whatever Debian packages are missing (through sudo when not root); without apt-get they
# name the missing packages and stop. Both build with the warnings as errors.

# Build and test packages; fonts-dejavu-core is also a run-time dependency: the window draws
# its captions and key legends in DejaVu Sans. The window reads the font configuration itself
# while it connects to the display (libfontconfig-dev).
# The window is also read over AT-SPI under a virtual X server (qt.atspi); make bench watches
# its launch there as an X client with the Damage extension (libxcb-damage0-dev).
# lrelease compiles the window's translations; Qt's own dialogs take theirs from
# qt6-translations-l10n.
PACKAGES := cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev \
            libpng-dev libgif-dev qt6-base-dev qt6-svg-dev libgl-dev fonts-dejavu-core clang \
            libtomlplusplus-dev \
            libfontconfig-dev \
            xvfb dbus at-spi2-core python3-pyatspi libxcb-damage0-dev \
            qt6-l10n-tools qt6-translations-l10n
# clang++ builds the suite too (make test); the fuzz targets need its libFuzzer runtime as
# well, which `make fuzz` alone installs.
FUZZ_PACKAGES := libclang-rt-14-dev
# `make package` only: the .deb's tools and the checkers it must pass.
PACKAGE_TOOLS := dpkg-dev file lintian desktop-file-utils appstream man-db
# `make bench` only: the reference the GIF recordings' sizes are held against.
BENCH_TOOLS := gifsicle
PACKAGE_BUILD ?= build-package
BUILD    ?= build
ASAN_BUILD ?= build-asan
CLANG_BUILD ?= build-clang
FUZZ_BUILD ?= build-fuzz
JOBS     ?= $(shell nproc 2>/dev/null || echo 2)
# How long `make bench` measures the idle window and its floor, and how often it starts each
# for the launch figures (their medians are printed).
IDLE_SECONDS ?= 20
LAUNCH_RUNS ?= 9
# `make soak`: keys, the seed (empty: a new one, printed) and the program runs side by side.
SOAK_KEYS ?= 1000000
SOAK_SEED ?=
SOAK_JOBS ?= 4
# `make fuzz`: seconds of fuzzing for each target. The key movie target takes inputs of up to
# 2000 bytes (400 keys), which reach screens that the default length does not.
FUZZ_SECONDS ?= 60
SUDO     := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: deps fuzz-deps configure build run test test-plain test-asan test-clang soak fuzz bench \
        clean format package atlas atlas-accept
# The steps run one after the other even under make -j (ninja builds in parallel): the
# sanitizer build and its run come after the plain suite.
.NOTPARALLEL:

deps:
	@$(MAKE) --no-print-directory install-packages WANTED="$(PACKAGES)"

fuzz-deps:
	@$(MAKE) --no-print-directory install-packages WANTED="$(FUZZ_PACKAGES)"

.PHONY: install-packages
install-packages:
	@if ! command -v dpkg-query >/dev/null 2>&1; then \
	  echo "cannot check the Debian packages here (no dpkg-query); the build needs: $(WANTED)"; \
	  exit 0; \
	fi; \
	missing=""; for p in $(WANTED); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ] && ! command -v apt-get >/dev/null 2>&1; then \
	  echo "missing packages:$$missing"; \
	  echo "there is no apt-get here: install them with the system's package manager"; \
	  exit 1; \
	fi; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing; \
	fi

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRELAN_WERROR=ON

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only the program is built before the window opens; `make build` builds the rest.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target trelan-demo
	./$(BUILD)/trelan-demo

test-plain: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTRELAN_SANITIZE=ON \
	  -DTRELAN_WERROR=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

# The suite built by clang++ as well, warnings as errors: a compiler's new warning shows
# here before it reaches a packager.
test-clang: deps
	CXX=clang++ CC=clang cmake -S . -B $(CLANG_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DTRELAN_WERROR=ON
	cmake --build $(CLANG_BUILD) -j $(JOBS)
	cd $(CLANG_BUILD) && ctest --output-on-failure -j $(JOBS)

test: test-plain test-asan test-clang

# The monkey soak on the sanitizer build: SOAK_KEYS random keys from SOAK_SEED.
soak: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTRELAN_SANITIZE=ON \
	  -DTRELAN_WERROR=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target trelan-soak
	cd $(ASAN_BUILD) && ./trelan-soak --keys $(SOAK_KEYS) --jobs $(SOAK_JOBS) \
	  $(if $(SOAK_SEED),--seed $(SOAK_SEED))

# Each fuzz target for FUZZ_SECONDS from its committed corpus; new inputs stay in the fuzz
# build's folder, findings go to its findings/ folder and fail the run.
fuzz: deps fuzz-deps
	CXX=clang++ CC=clang cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DTRELAN_FUZZ=ON -DBUILD_TESTING=OFF -DTRELAN_WITH_QT=OFF -DTRELAN_WERROR=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@mkdir -p $(FUZZ_BUILD)/findings; failed=""; \
	for dir in fuzz/corpus/*/; do \
	  name=$$(basename $$dir); exe=$(FUZZ_BUILD)/fuzz-$$(echo $$name | tr _ -); \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$name; \
	  case $$name in key_movie) extra=-max_len=2000;; *) extra=;; esac; \
	  echo "fuzz: $$name for $(FUZZ_SECONDS) s"; \
	  if $$exe -max_total_time=$(FUZZ_SECONDS) -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 $$extra \
	      -artifact_prefix=$(FUZZ_BUILD)/findings/$$name- $(FUZZ_BUILD)/corpus/$$name $$dir \
	      > $(FUZZ_BUILD)/$$name.log 2>&1; then \
	    grep -h "stat::number_of_executed_units" $(FUZZ_BUILD)/$$name.log | \
	      sed "s/.*: */fuzz: $$name: executions: /"; \
	  else \
	    tail -40 $(FUZZ_BUILD)/$$name.log; failed="$$failed $$name"; \
	  fi; \
	done; \
	if [ -n "$$failed" ]; then \
	  echo "fuzz: findings in:$$failed (inputs in $(FUZZ_BUILD)/findings/)"; exit 1; \
	fi

# The window's figures are printed against the bare window's, measured just before: under a
# virtual X server when xvfb-run is there (also the launch to the window mapped and to its
# first picture, LAUNCH_RUNS starts each), else on the offscreen platform.
bench: build
	@$(MAKE) --no-print-directory deps PACKAGES="$(BENCH_TOOLS)"
	./$(BUILD)/trelan-bench
	sh bench/qt/window_figures.sh ./$(BUILD) $(IDLE_SECONDS) $(LAUNCH_RUNS)

# The Debian package, built in a tree of its own with Debian's hardening flags, then checked.
package: deps
	@$(MAKE) --no-print-directory deps PACKAGES="$(PACKAGE_TOOLS)"
	export DEB_BUILD_MAINT_OPTIONS=hardening=+bindnow; \
	CXXFLAGS="$$(dpkg-buildflags --get CPPFLAGS) $$(dpkg-buildflags --get CXXFLAGS)" \
	  LDFLAGS="$$(dpkg-buildflags --get LDFLAGS)" \
	  cmake -S . -B $(PACKAGE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
	  -DTRELAN_WERROR=ON
	cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	cd $(PACKAGE_BUILD) && cpack -G DEB
	desktop-file-validate data/desktop/trelan-demo.desktop
	appstreamcli validate --no-net $(PACKAGE_BUILD)/generated/package/example.trelan.demo.metainfo.xml
	@# The manual page: lexgrog finds its NAME line, man formats it without a warning.
	lexgrog $(PACKAGE_BUILD)/generated/package/trelan-demo.1
	warnings=$$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l \
	  $(PACKAGE_BUILD)/generated/package/trelan-demo.1 2>&1 >/dev/null); \
	  if [ -n "$$warnings" ]; then echo "$$warnings"; exit 1; fi
	lintian --fail-on error,warning $(PACKAGE_BUILD)/trelan-demo_*.deb

format:
	find src tests tools bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(CLANG_BUILD) $(FUZZ_BUILD) $(PACKAGE_BUILD) \
	  build-web build-web-node build-web-obj

# ---- The browser edition (not part of `make test`) -------------------------------------
# `make web` builds build-web/ with Debian's emscripten: index.html, the page's assets and
# the instrument as .js + .wasm. `make web-serve` serves that folder on 127.0.0.1 only;
# `make web-test` runs the e2e scripts on the WebAssembly runner under node and the page in
# headless chromium. Their packages are installed here, never by `make test`.
WEB_PACKAGES := emscripten binaryen cmake ninja-build nodejs
WEB_TEST_PACKAGES := chromium
WEB_BUILD ?= build-web
WEB_NODE_BUILD ?= build-web-node
WEB_OBJ ?= build-web-obj
WEB_PORT ?= 8021
WEB_JOBS ?= 8
# The emscripten JavaScript optimizer finds its node modules in Debian's tree.
WEB_ENV := NODE_PATH=/usr/share/nodejs
# The toolchain file of Debian's emscripten; the converters of the assets run under plain node.
WEB_TOOLCHAIN = $$(em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake
WEB_CMAKE_FLAGS = -DCMAKE_TOOLCHAIN_FILE=$(WEB_TOOLCHAIN) \
                  -DCMAKE_CROSSCOMPILING_EMULATOR=$$(command -v node) -G Ninja \
                  -DCMAKE_BUILD_TYPE=Release -DTRELAN_WITH_QT=OFF -DBUILD_TESTING=OFF \
                  -DTRELAN_WERROR=ON

.PHONY: web web-deps web-test-deps web-serve web-node web-test web-bench

# Debian packages npm apart from nodejs; a node that brings its own npm needs none.
web-deps:
	@$(MAKE) --no-print-directory deps PACKAGES="$(WEB_PACKAGES)"
	@command -v npm >/dev/null 2>&1 || $(MAKE) --no-print-directory deps PACKAGES=npm

web-test-deps: web-deps
	@$(MAKE) --no-print-directory deps PACKAGES="$(WEB_TEST_PACKAGES)"

# The page's node packages: the closure compiler that minifies the glue at the link, and the
# tests' browser driver; installed afresh whenever the lock changes.
web/node_modules/.package-lock.json: web/package.json web/package-lock.json
	cd web && npm ci --no-audit --no-fund

web: web-deps web/node_modules/.package-lock.json
	$(WEB_ENV) cmake -S . -B $(WEB_OBJ) $(WEB_CMAKE_FLAGS) -DTRELAN_WEB_FLAVOUR=page \
	  -DTRELAN_WEB_SITE_DIR=$(CURDIR)/$(WEB_BUILD)
	$(WEB_ENV) cmake --build $(WEB_OBJ) -j $(WEB_JOBS)

web-node: web-deps
	$(WEB_ENV) cmake -S . -B $(WEB_NODE_BUILD) $(WEB_CMAKE_FLAGS) -DTRELAN_WEB_FLAVOUR=node \
	  -DCMAKE_CXX_FLAGS=-fexceptions
	$(WEB_ENV) cmake --build $(WEB_NODE_BUILD) -j $(WEB_JOBS)

# Serves the built folder to this machine only (127.0.0.1), as any static web server would.
web-serve: web
	node web/serve.mjs $(WEB_BUILD) $(WEB_PORT)

# The browser edition's tests: the e2e scripts on the native runner and on the WebAssembly
# runner under node, then the page in headless chromium against the native runner's shot.
WEB_IDLE_SECONDS ?= 10
# The node runner and the page are built with the native runner's build stamp, which the
# parameter memory keeps in the non-volatile words, so that their nvdumps compare byte for
# byte and the native runner keeps the results of a memory file the page wrote (a memory of
# another build starts the instrument afresh).
web-test: web-test-deps configure
	cmake --build $(BUILD) -j $(WEB_JOBS) --target trelan-demo
	stamp=$$(sed -n 's/^constexpr char kBuildStamp\[\] = "\(.*\)";$$/\1/p' \
	  $(BUILD)/generated/build_stamp.h) && epoch=$$(date -u -d "$$stamp" +%s) && \
	  SOURCE_DATE_EPOCH=$$epoch $(MAKE) --no-print-directory web web-node
	$(WEB_ENV) cmake --build $(WEB_OBJ) -j $(WEB_JOBS) --target trelan-web-advice
	node tests/web/asyncify_check_test.mjs
	node tests/web/asyncify_check.mjs src/host/web/asyncify_never_waits.txt \
	  $(WEB_OBJ)/asyncify_advice.txt $(WEB_OBJ)/asyncify_calls.dot
	node tests/web/serve_test.mjs
	node tests/web/page_texts_test.mjs
	node tests/web/e2e_node.mjs $(BUILD)/trelan-demo $(WEB_NODE_BUILD)/trelan-node-runner.js \
	  tests/e2e/*.script
	node tests/web/browser_test.mjs $(WEB_BUILD) $(BUILD)/trelan-demo $(WEB_IDLE_SECONDS)
	node tests/web/a11y_test.mjs $(WEB_BUILD)
	node tests/web/language_test.mjs $(WEB_BUILD)
	node tests/web/page_test.mjs $(WEB_BUILD) $(BUILD)/trelan-demo

# The browser edition's start figures: the compressed size against its budget, what Asyncify
# adds (against the same program linked without it) and the first picture against a bare
# canvas page's, both loaded cold in headless chromium (WEB_BENCH_LOADS of each).
WEB_BENCH_LOADS ?= 9
web-bench: web-test-deps web
	$(WEB_ENV) cmake --build $(WEB_OBJ) -j $(WEB_JOBS) --target trelan-web-plain
	node bench/web_start_bench.mjs $(WEB_BUILD) $(WEB_OBJ)/trelan-web-plain.wasm $(WEB_BENCH_LOADS)

# ---- The screen atlas (not installed; published with a release) -------------------------
# `make atlas` renders every screen of tests/atlas/screens.txt in the four offered languages
# into build/atlas/index.html; `make atlas-accept` rewrites the baseline of page hashes that
# the suite compares with (review its diff like code).
ATLAS_JOBS ?= 8
.PHONY: atlas atlas-accept
atlas: configure
	cmake --build $(BUILD) -j $(JOBS) --target trelan-atlas
	./$(BUILD)/trelan-atlas --catalogue tests/atlas/screens.txt --out $(BUILD)/atlas --html \
	  --jobs $(ATLAS_JOBS)

atlas-accept: configure
	cmake --build $(BUILD) -j $(JOBS) --target trelan-atlas
	./$(BUILD)/trelan-atlas --catalogue tests/atlas/screens.txt --out $(BUILD)/atlas-check \
	  --jobs $(ATLAS_JOBS) --accept tests/atlas/baseline.txt
