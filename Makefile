# Builds, runs and tests the desktop demo. `make run` and `make test` first install
# whatever Debian packages are missing (through sudo when not root); without apt-get they
# name the missing packages and stop. Both build with the warnings as errors.

# Build and test packages; fonts-dejavu-core is also a run-time dependency: the window draws
# its captions and key legends in DejaVu Sans.
PACKAGES := cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev \
            libpng-dev libgif-dev qt6-base-dev libgl-dev fonts-dejavu-core
# `make package` only: the .deb's tools and the checkers it must pass.
PACKAGE_TOOLS := dpkg-dev file lintian desktop-file-utils appstream
PACKAGE_BUILD ?= build-package
BUILD    ?= build
ASAN_BUILD ?= build-asan
JOBS     ?= $(shell nproc 2>/dev/null || echo 2)
# How long `make bench` measures the idle window and its floor.
IDLE_SECONDS ?= 20
SUDO     := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: deps configure build run test test-plain test-asan bench clean format package
# The steps run one after the other even under make -j (ninja builds in parallel): the
# sanitizer build and its run come after the plain suite.
.NOTPARALLEL:

deps:
	@if ! command -v dpkg-query >/dev/null 2>&1; then \
	  echo "cannot check the Debian packages here (no dpkg-query); the build needs: $(PACKAGES)"; \
	  exit 0; \
	fi; \
	missing=""; for p in $(PACKAGES); do \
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

test: test-plain test-asan

bench: build
	./$(BUILD)/trelan-bench
	QT_QPA_PLATFORM=offscreen ./$(BUILD)/trelan-idle-floor $(IDLE_SECONDS)
	QT_QPA_PLATFORM=offscreen ./$(BUILD)/trelan-desktop-figures $(IDLE_SECONDS)

# The Debian package, built in a tree of its own with Debian's hardening flags, then checked.
package: deps
	@$(MAKE) --no-print-directory deps PACKAGES="$(PACKAGE_TOOLS)"
	CXXFLAGS="$$(dpkg-buildflags --get CPPFLAGS) $$(dpkg-buildflags --get CXXFLAGS)" \
	  LDFLAGS="$$(dpkg-buildflags --get LDFLAGS)" \
	  cmake -S . -B $(PACKAGE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
	  -DTRELAN_WERROR=ON
	cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	cd $(PACKAGE_BUILD) && cpack -G DEB
	desktop-file-validate data/desktop/trelan-demo.desktop
	appstreamcli validate --no-net data/desktop/trelan-demo.metainfo.xml
	lintian --fail-on error $(PACKAGE_BUILD)/trelan-demo_*.deb

format:
	find src tests tools bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(PACKAGE_BUILD)
