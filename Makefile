# The two commands of the README:
#   make run   installs what is missing, builds, and starts Orvanta
#   make test  installs what is missing, builds, and runs every test
BUILD ?= build
# The C++ tests of the readers of outside input again under AddressSanitizer
# and UndefinedBehaviorSanitizer (tests/CMakeLists.txt picks them),
# and the fuzz targets, built with clang in one folder: the back end is
# compiled once, instrumented for both.
SANITIZE_BUILD ?= build-asan
FUZZ_SECONDS ?= 20
JOBS ?= $(shell nproc)
CLANG = CC=clang-14 CXX=clang++-14
# -O1 keeps the sanitized build quick to compile and the tests quick to run.
CLANG_DEBUG = -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DORVANTA_BUILD_APP=OFF -DORVANTA_BUILD_UI=OFF
SANITIZER_OPTIONS = ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	ASAN_SYMBOLIZER_PATH=$(shell command -v llvm-symbolizer-14)

.PHONY: run test build sanitize fuzz prepare clean protocollo schema

prepare:
	./tools/prepara.sh

build: prepare
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	ninja -C $(BUILD) -j $(JOBS)

run: build
	@if [ -z "$${DISPLAY:-}" ] && [ -z "$${WAYLAND_DISPLAY:-}" ]; then \
		echo "Orvanta is a desktop application and needs a graphical display:"; \
		echo "neither DISPLAY nor WAYLAND_DISPLAY is set. Start it from a desktop session."; \
		exit 1; \
	fi
	./$(BUILD)/bin/orvanta

# The page's type check and lint each keep one core busy, so they run side by side.
test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory fuzz
	cd ui && { npx tsc --noEmit -p tsconfig.json & tipi=$$!; npx eslint .; lint=$$?; \
		wait $$tipi || { echo "make test: the type check failed"; exit 1; }; \
		[ $$lint = 0 ] || { echo "make test: the lint failed"; exit 1; }; }
	cd ui && npx vitest run
	cd ui && ORVANTA_BIN_DIR=../$(BUILD)/bin npx vitest run --config vitest.e2e.config.ts

# Files generated from the code and committed (make test checks they agree):
# the page's protocol module from the command table, to run after changing
# the table; the schema from the migrations, after adding one. A file is
# replaced only by a whole new text.
genera = $(BUILD)/bin/$(1) > $(2).nuovo && mv $(2).nuovo $(2) || { rm -f $(2).nuovo; exit 1; }
protocollo: build
	$(call genera,orvanta-protocollo,ui/src/servizi/trasporto/protocollo.ts)
schema: build
	$(call genera,orvanta-schema,db/schema.sql)

sanitize: prepare
	$(CLANG) cmake -S . -B $(SANITIZE_BUILD) -G Ninja $(CLANG_DEBUG) -DORVANTA_SANITIZE=ON -DORVANTA_BUILD_FUZZ=ON
	ninja -C $(SANITIZE_BUILD) -j $(JOBS) orvanta_tests fuzz_bersagli
	cd $(SANITIZE_BUILD) && $(SANITIZER_OPTIONS) ctest --output-on-failure -j $(JOBS) -L gtest

fuzz: sanitize
	$(SANITIZER_OPTIONS) ./fuzz/esegui.sh $(SANITIZE_BUILD) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) ui/dist
