# Pelvanis: `make run` plays the app in a window, `make test` builds and runs every test.
# Both install the Debian packages they lack (apt-get, as root or through sudo).

BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)

BUILD_PACKAGES := cmake g++ make pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev \
  libvorbis-dev libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libcli11-dev \
  fonts-sil-andika
TOOL_PACKAGES := python3 python3-cairo python3-pil pngquant fontconfig fonts-sil-andika \
  fluidsynth fluid-soundfont-gm vorbis-tools sox

.PHONY: run test test-sanitize bench songs images deps tool-deps build clean

run: build
	./$(BUILD)/app/pelvanis

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-sanitize: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DPELVANIS_SANITIZE=ON -DPELVANIS_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j $(JOBS)

bench: build
	./$(BUILD)/bench/engine/engine_bench
	./$(BUILD)/bench/audio/audio_bench

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

# Regenerates the fifty tracks and the images from their sources under tools/.
songs: tool-deps
	python3 tools/songs/render.py

images: tool-deps
	python3 tools/images/generate.py

deps:
	@./tools/install-packages.sh $(BUILD_PACKAGES)

tool-deps:
	@./tools/install-packages.sh $(TOOL_PACKAGES)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
