# The two commands of the README (play, test), the benchmarks, the fuzz campaign and the Debian package.
JOBS ?= $(shell nproc)
# Seconds each fuzz target runs in `make fuzz`; `make test` gives each a few.
FUZZ_SECONDS ?= 60

.PHONY: play test bench fuzz fuzz-build deps package

deps:
	@bash scripts/install-deps.sh

play: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target dustfang-rally
	./build/release/dustfang-rally $(ARGS)

test: deps
	python3 scripts/check-layers.py
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)
	$(MAKE) --no-print-directory fuzz-build
	FUZZ_JOBS=$(JOBS) bash scripts/fuzz.sh 5

# The fuzz targets alone (clang, libFuzzer, ASan + UBSan); scripts/fuzz.sh runs them.
fuzz-build: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS) --target fuzz_targets

fuzz: fuzz-build
	bash scripts/fuzz.sh $(FUZZ_SECONDS)

bench: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target dfr_bench
	./build/release/dfr_bench

# The Debian package of the release build: build/release/dustfang-rally_<version>_<arch>.deb.
package: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target dustfang-rally dfr_desktop_files
	cd build/release && cpack
