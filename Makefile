# Two commands do everything on a fresh Debian 12 machine: `make run` and `make test`.
# Each installs the Debian packages it needs when they are missing, then drives CMake.

BUILD_DIR := build
SANITIZE_DIR := build-sanitize
FUZZ_DIR := build-fuzz
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

# What building the program needs; what the package needs besides (its manual page and the
# libraries it depends on); what running it from the build folder needs, whose configuration
# includes the tests; and what the tests need besides: the checks of the package and of its
# hardening, the look under qt6ct, the X server, window manager, D-Bus, AT-SPI and xdotool of
# the test through the accessibility bus, the Wayland compositor of its Wayland run, and the
# secret service of the table's tests (their local chat server is Qt HttpServer's).
BUILD_PACKAGES := cmake g++ make pkg-config libpcg-cpp-dev qt6-base-dev qt6-qpa-plugins \
                  libgl-dev fonts-liberation2 qt6-tools-dev qt6-l10n-tools qt6-translations-l10n \
                  qt6-charts-dev libqt6opengl6-dev libqt6sql6-sqlite qtkeychain-qt6-dev \
                  libsecret-1-0
PACKAGE_PACKAGES := $(BUILD_PACKAGES) dpkg-dev file help2man
RUN_PACKAGES := $(BUILD_PACKAGES) qt6-wayland libqt6test6 libgtest-dev libbenchmark-dev \
                qt6-httpserver-dev qt6-websockets-dev
PACKAGES := $(RUN_PACKAGES) clang-format dpkg-dev file desktop-file-utils appstream lintian \
            devscripts help2man qt6ct xvfb xauth x11-utils openbox dbus-x11 at-spi2-core \
            python3-pyatspi xdotool procps weston gnome-keyring dbus-daemon
SCREENSHOT_PACKAGES := xvfb xauth
# The Windows port: Debian's MinGW-w64, apt's source tools and what Qt's and SQLite's sources
# build with, Wine and an X server for its tests, NSIS for its installer, icotool for its icon,
# ImageMagick for the installed program's screenshot and sqlite3 to read the log it kept.
WINDOWS_PACKAGES := g++-mingw-w64-x86-64-posix ninja-build dpkg-dev file tcl wine wine64 nsis \
                    icoutils xvfb xauth xdotool x11-utils imagemagick sqlite3 python3
FUZZ_PACKAGES := clang libclang-rt-14-dev

# Qt for Windows is built once, into this cache outside the work tree.
WINDOWS_DIR := build-windows
WINDOWS_CACHE ?= $(or $(XDG_CACHE_HOME),$(HOME)/.cache)/kestrovane-windows
WINDOWS_QT := $(WINDOWS_CACHE)/qt

# Executions of each fuzz target in `make fuzz`: about a minute in all.
FUZZ_RUNS_ENTRY ?= 10000000
FUZZ_RUNS_DICE ?= 4000000

# CI builds with warnings as errors: the ci preset carries it, so an existing build folder
# cannot drop it.
PRESET := $(if $(CI),ci,default)
CMAKE_FLAGS := $(if $(CI),-DKESTROVANE_WERROR=ON,-DKESTROVANE_WERROR=OFF)

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

# Installs whatever of the given packages dpkg does not report as installed, quietly and
# without questions, as root or through sudo; with neither it stops and says how to install
# them as root. Elsewhere than on Debian it says so and leaves the packages to the developer.
define install_missing
	@if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then \
	    echo "No dpkg and apt-get here: not installing packages; CMake will say what is missing."; \
	    exit 0; \
	fi; \
	missing=$$(for p in $(1); do \
	    dpkg-query -W -f='$${db:Status-Status}' $$p 2>/dev/null | grep -qx installed || echo $$p; \
	done); \
	if [ -n "$$missing" ] && [ -n "$(SUDO)" ] && ! command -v sudo >/dev/null 2>&1; then \
	    echo "Missing Debian packages for $(2):" $$missing; \
	    echo "There is no sudo here to install them with; install them as root, then run make again:"; \
	    echo "  su -c 'apt-get update && apt-get install --no-install-recommends" $$missing"'"; \
	    exit 1; \
	fi; \
	if [ -n "$$missing" ]; then \
	    echo "Installing the Debian packages for $(2):" $$missing; \
	    $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get update -q && \
	    $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
	        --no-install-recommends $$missing; \
	fi
endef

.PHONY: all deps run-deps windows-deps windows windows-installer ci-windows configure build run test translations check-sanitize fuzz package bench randomness screenshots format check-format clean

all: build

deps:
	$(call install_missing,$(PACKAGES),building and testing)

run-deps:
	$(call install_missing,$(RUN_PACKAGES),building the program)

# Configuring again each time is quick, and keeps the preset's settings in force.
configure: deps
	cmake --preset $(PRESET) >/dev/null

build: configure
	cmake --build --preset $(PRESET) -j $(JOBS)

# The first start builds the program alone, not the tests, benchmarks and tools. The program
# needs a graphical session; without one it says so (xvfb-run -a gives it a virtual one).
run: run-deps
	cmake --preset $(PRESET) >/dev/null
	cmake --build --preset $(PRESET) -j $(JOBS) --target kestrovane
	@# Without a graphical session the program says how to start it; that is no failed build.
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY$$QT_QPA_PLATFORM" ]; then \
	    $(BUILD_DIR)/kestrovane || true; \
	else \
	    $(BUILD_DIR)/kestrovane; \
	fi

test: build
	ctest --preset $(PRESET) -j $(JOBS)

# The Debian package, in build-package/package/: only what the package needs is installed and
# built, without the tests.
package:
	$(call install_missing,$(PACKAGE_PACKAGES),building the package)
	cmake --preset package $(CMAKE_FLAGS) >/dev/null
	cmake --build --preset package -j $(JOBS)
	cd build-package && cpack --config CPackConfig.cmake

windows-deps:
	$(call install_missing,$(RUN_PACKAGES) $(WINDOWS_PACKAGES),the Windows port)

# The Windows port, cross-built and tested under Wine: the first run builds Qt for Windows into
# the cache (about 7 minutes on 15 cores); the icon is the one the Linux build renders.
windows: windows-deps
	sh packaging/windows/build-qt.sh $(WINDOWS_CACHE)
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS) --target kestrovane_desktop_icons
	KESTROVANE_WINDOWS_QT=$(WINDOWS_QT) cmake --preset windows $(CMAKE_FLAGS) >/dev/null
	cmake --build --preset windows -j $(JOBS)
	ctest --preset windows -j $(JOBS) -LE installer

# The Windows installer, in build-windows/, installed, used and uninstalled under Wine.
windows-installer: windows
	cmake --build --preset windows --target kestrovane_installer
	ctest --preset windows -L installer

# What CI does of the Windows port: all of it where Qt for Windows is already in the cache.
ci-windows:
	@if [ -f $(WINDOWS_QT)/.complete ] && \
	    [ -f $(WINDOWS_QT)/lib/cmake/Qt6Charts/Qt6ChartsConfig.cmake ]; then \
	    $(MAKE) windows-installer; \
	else \
	    echo "Skipped the Windows port: Qt for Windows is not in $(WINDOWS_QT)"; \
	    echo "(make windows builds it there once)."; \
	fi

# Every test again, built with AddressSanitizer and UndefinedBehaviorSanitizer.
check-sanitize: deps
	cmake --preset sanitize $(CMAKE_FLAGS) >/dev/null
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

# Each libFuzzer target for a bounded number of executions, from the seed corpus in fuzz/corpus.
# New inputs it finds go to build-fuzz/corpus, so the repository's corpus stays as it is.
fuzz:
	$(call install_missing,$(PACKAGES) $(FUZZ_PACKAGES),fuzzing)
	cmake --preset fuzz $(CMAKE_FLAGS) >/dev/null
	cmake --build --preset fuzz -j $(JOBS)
	for target in entry dice; do \
	    mkdir -p $(FUZZ_DIR)/corpus/$$target && \
	    runs=$$([ $$target = entry ] && echo $(FUZZ_RUNS_ENTRY) || echo $(FUZZ_RUNS_DICE)) && \
	    $(FUZZ_DIR)/fuzz/fuzz_$$target -runs=$$runs -print_final_stats=1 \
	        -artifact_prefix=$(FUZZ_DIR)/ $(FUZZ_DIR)/corpus/$$target fuzz/corpus/$$target \
	        || exit 1; \
	done

# On an X server, as a player meets the windows: a press includes the flush to the server, and
# a start-up the connection to it.
bench: build
	xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" $(BUILD_DIR)/bench/kestrovane_bench

# Dieharder's whole battery on the engine's stream as the program draws it: many minutes.
randomness: build
	$(call install_missing,dieharder,the randomness battery)
	$(BUILD_DIR)/kestrovane_stream | dieharder -g 200 -a

# Brings the translations up to date with the texts of the sources and the forms; the English
# one holds only the plurals ("1 die", "2 dice").
translations: run-deps
	/usr/lib/qt6/bin/lupdate -locations none -no-obsolete src -ts translations/kestrovane_de.ts \
	    translations/kestrovane_fr.ts
	/usr/lib/qt6/bin/lupdate -locations none -no-obsolete -pluralonly src \
	    -ts translations/kestrovane_en.ts

# Pictures of every window, as a player sees them, for the README.
screenshots: build
	$(call install_missing,$(SCREENSHOT_PACKAGES),the screenshots)
	xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" $(BUILD_DIR)/kestrovane_screenshots docs
	for language in de fr; do \
	    LANGUAGE=$$language LC_ALL=$${language}_$$(echo $$language | tr a-z A-Z).UTF-8 \
	        xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" \
	        $(BUILD_DIR)/kestrovane_screenshots docs/$$language || exit 1; \
	done

SOURCES = $(shell git ls-files '*.cpp' '*.h')

format:
	clang-format -i $(SOURCES)

check-format:
	@clang-format --dry-run --Werror $(SOURCES)

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR) $(WINDOWS_DIR)
