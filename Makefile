# The two commands of the README:
#   make run   installs what is missing, builds, and starts Orvanta
#   make test  installs what is missing, builds, and runs every test
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: run test build prepare clean protocollo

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

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd ui && npx tsc --noEmit -p tsconfig.json
	cd ui && npx eslint .
	cd ui && npx vitest run
	cd ui && ORVANTA_BIN_DIR=../$(BUILD)/bin npx vitest run --config vitest.e2e.config.ts

# Writes the page's protocol module from the command table; run it after
# changing the table and commit the result (make test checks they agree).
protocollo: build
	$(BUILD)/bin/orvanta-protocollo > ui/src/servizi/protocollo.ts.nuovo \
		&& mv ui/src/servizi/protocollo.ts.nuovo ui/src/servizi/protocollo.ts \
		|| { rm -f ui/src/servizi/protocollo.ts.nuovo; exit 1; }

clean:
	rm -rf $(BUILD) ui/dist
