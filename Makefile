# The two commands of the README (play, test) and the benchmarks.
JOBS ?= $(shell nproc)

.PHONY: play test bench deps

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
