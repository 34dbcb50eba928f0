# The two commands of the README (play, test), the benchmarks and the Debian package.
JOBS ?= $(shell nproc)

.PHONY: play test bench deps package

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

bench: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target dfr_bench
	./build/release/dfr_bench

# The Debian package of the release build: build/release/dustfang-rally_<version>_<arch>.deb.
package: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target dustfang-rally dfr_desktop_files
	cd build/release && cpack
