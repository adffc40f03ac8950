# Two commands do everything on a fresh Debian 12 machine: `make run` and `make test`.
# Each installs the Debian packages it needs when they are missing, then drives CMake.

BUILD_DIR := build
SANITIZE_DIR := build-sanitize
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

# What building and testing need; xvfb and imagemagick are for screenshots only.
PACKAGES := cmake g++ make pkg-config qt6-base-dev qt6-qpa-plugins libqt6test6 libgl-dev \
            libgtest-dev libbenchmark-dev fonts-liberation2 clang-format
SCREENSHOT_PACKAGES := xvfb xauth

# CI builds with warnings as errors.
CMAKE_FLAGS := $(if $(CI),-DKESTROVANE_WERROR=ON)

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

# Installs whatever of the given packages dpkg does not report as installed.
define install_missing
	@missing=$$(for p in $(1); do \
	    dpkg-query -W -f='$${db:Status-Status}' $$p 2>/dev/null | grep -qx installed || echo $$p; \
	done); \
	if [ -n "$$missing" ]; then \
	    echo "Installing:" $$missing; \
	    $(SUDO) apt-get update && \
	    DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y --no-install-recommends $$missing; \
	fi
endef

.PHONY: all deps build run test check-sanitize bench screenshots format check-format clean

all: build

deps:
	$(call install_missing,$(PACKAGES))

$(BUILD_DIR)/CMakeCache.txt: | deps
	cmake --preset default $(CMAKE_FLAGS)

$(SANITIZE_DIR)/CMakeCache.txt: | deps
	cmake --preset sanitize $(CMAKE_FLAGS)

build: deps $(BUILD_DIR)/CMakeCache.txt
	cmake --build --preset default -j $(JOBS)

run: build
	$(BUILD_DIR)/kestrovane

test: build
	ctest --preset default -j $(JOBS)

# Every test again, built with AddressSanitizer and UndefinedBehaviorSanitizer.
check-sanitize: deps $(SANITIZE_DIR)/CMakeCache.txt
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

bench: build
	QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/bench/kestrovane_bench

# Pictures of every window, as a player sees them, for the README.
screenshots: build
	$(call install_missing,$(SCREENSHOT_PACKAGES))
	xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" $(BUILD_DIR)/kestrovane_screenshots docs

SOURCES = $(shell git ls-files '*.cpp' '*.h')

format:
	clang-format -i $(SOURCES)

check-format:
	@clang-format --dry-run --Werror $(SOURCES)

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR)
