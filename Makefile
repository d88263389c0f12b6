# Every target first makes sure the Debian packages it needs are installed.
BUILD_DIR    ?= build
SANITIZE_DIR ?= build-sanitize
TSAN_DIR     ?= build-tsan
# The fuzz targets' clang build (`make fuzz`), the seconds that each target runs, and the
# clang build that measures what the kept inputs reach (`make fuzz-coverage`).
FUZZ_DIR     ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_COVERAGE_DIR ?= build-fuzz-coverage
JOBS         ?= $(shell nproc 2>/dev/null || echo 2)
# Where `make install` puts the program; DESTDIR, if given, is put in front of it.
PREFIX       ?= /usr/local
DESTDIR      ?=

.PHONY: all deps deps-deb deps-tests deps-site build build-tests run site test test-sanitize test-tsan bench golden \
        install uninstall deb clean fuzz fuzz-build fuzz-merge fuzz-coverage

all: build

deps:
	@scripts/install-deps

deps-deb:
	@scripts/install-deps --deb

deps-tests:
	@scripts/install-deps --tests

deps-site:
	@scripts/install-deps --site

# The program alone, without the tests and the benchmarks or the packages they need.
build: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEK_BUILD_TESTS=OFF
	cmake --build $(BUILD_DIR) -j $(JOBS)

build-tests: deps-tests
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEK_BUILD_TESTS=ON
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/zek-logo

# The page as a folder of static files in $(BUILD_DIR)/site, with the drawing core compiled
# to WebAssembly (site/README.md).
site: build deps-site
	JOBS=$(JOBS) scripts/make-site $(BUILD_DIR)

# The site too, for its tests; without Debian's source archive they skip, saying why.
test: build-tests
	JOBS=$(JOBS) scripts/make-site $(BUILD_DIR) || [ $$? -eq 77 ]
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

test-sanitize: deps-tests
	cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=Debug -DZEK_SANITIZE=ON -DZEK_BUILD_TESTS=ON
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	ctest --test-dir $(SANITIZE_DIR) --output-on-failure -j $(JOBS)
	$(MAKE) test-tsan

# The tests that run the drawing on several threads at once, and the server's engine with
# its loops and render threads, under ThreadSanitizer.
test-tsan: deps-tests
	cmake -S . -B $(TSAN_DIR) -DCMAKE_BUILD_TYPE=Debug -DZEK_TSAN=ON -DZEK_BUILD_TESTS=ON
	cmake --build $(TSAN_DIR) -j $(JOBS) --target zek-tests-logo zek-tests-png zek-tests-vector zek-tests-fonts
	TSAN_OPTIONS="halt_on_error=1 suppressions=$(CURDIR)/tests/tsan.supp" $(TSAN_DIR)/zek-tests-logo --gtest_filter='RenderLogo.*'
	TSAN_OPTIONS="halt_on_error=1 suppressions=$(CURDIR)/tests/tsan.supp" $(TSAN_DIR)/zek-tests-png
	TSAN_OPTIONS="halt_on_error=1 suppressions=$(CURDIR)/tests/tsan.supp" $(TSAN_DIR)/zek-tests-vector --gtest_filter='PdfFile.*'
	TSAN_OPTIONS="halt_on_error=1 suppressions=$(CURDIR)/tests/tsan.supp" $(TSAN_DIR)/zek-tests-fonts --gtest_filter='GlyphOutlines.*'
	cmake --build $(TSAN_DIR) -j $(JOBS) --target zek-tests-serve zek-logo zek-logo-serve
	TSAN_OPTIONS="halt_on_error=1 suppressions=$(CURDIR)/tests/tsan.supp" $(TSAN_DIR)/zek-tests-serve
	TSAN_OPTIONS="halt_on_error=1 suppressions=$(CURDIR)/tests/tsan.supp" python3 tests/serve/serve_limits.py $(TSAN_DIR)/zek-logo

# Every fuzz target for FUZZ_SECONDS under AddressSanitizer and UndefinedBehaviorSanitizer,
# from its kept inputs in tests/fuzz/; a finding is printed and fails the run.
fuzz: fuzz-build
	tests/fuzz/run-fuzzers $(FUZZ_DIR) $(FUZZ_SECONDS)

fuzz-build: deps-tests
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEK_FUZZ=ON -DZEK_BUILD_TESTS=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target zek-fuzz

# What the fuzzers found new folded into the kept inputs, minimised.
fuzz-merge: fuzz-build
	tests/fuzz/run-fuzzers --merge $(FUZZ_DIR)

# The share of each reader's lines that its kept inputs reach (clang's source-based coverage).
fuzz-coverage: deps-tests
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_COVERAGE_DIR) -DCMAKE_BUILD_TYPE=Debug -DZEK_FUZZ=ON \
	    -DZEK_FUZZ_COVERAGE=ON -DZEK_BUILD_TESTS=OFF
	cmake --build $(FUZZ_COVERAGE_DIR) -j $(JOBS) --target zek-fuzz
	tests/fuzz/coverage $(FUZZ_COVERAGE_DIR)

bench: build-tests
	./$(BUILD_DIR)/zek-bench

# Remakes the known-answer files under tests/data/golden after an intended change of the
# files; review the difference and say so in the commit.
golden: build-tests
	ZEK_REMAKE_GOLDEN=1 ./$(BUILD_DIR)/zek-tests-logofiles --gtest_filter='GoldenFiles.*'

# The binary stripped, the man page, the desktop entry, the icons and the bash completion
# under $(DESTDIR)$(PREFIX); $(BUILD_DIR)/install_manifest.txt lists what was written.
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)" --strip

# Removes exactly the files of the last `make install` from this build folder (give it the
# same DESTDIR).
uninstall:
	DESTDIR="$(DESTDIR)" cmake -DMANIFEST=$(BUILD_DIR)/install_manifest.txt -P packaging/uninstall.cmake

# A Debian package of the program, built by debhelper from a copy of this folder, in
# $(BUILD_DIR)/deb.
deb: deps-deb
	JOBS=$(JOBS) scripts/make-deb $(BUILD_DIR)/deb

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(TSAN_DIR) $(FUZZ_DIR) $(FUZZ_COVERAGE_DIR)
