# Fuzzing of the evaluator's readers (not part of CI). Needs clang with
# libFuzzer; FUZZ_SECONDS sets the run per target.
FUZZ_SECONDS ?= 600
FUZZ_CXX ?= clang++
FUZZ_DIR := build-fuzz
FUZZ_FLAGS := -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -Isrc/evaluator -Ifuzz/evaluator
EVAL_CORE := $(addprefix src/gateeval/,text_fields.cpp geodesy.cpp crossing.cpp far_lines.cpp line_reader.cpp course_reader.cpp \
	route_geometry.cpp route_legs.cpp logger_reader.cpp flight_evaluation.cpp)

.PHONY: fuzz fuzz-build

fuzz-build: $(FUZZ_DIR)/course_reader_fuzz $(FUZZ_DIR)/logger_reader_fuzz

$(FUZZ_DIR)/%_fuzz: fuzz/gateeval/%_fuzz.cpp $(EVAL_CORE) $(wildcard src/gateeval/*.h)
	mkdir -p $(FUZZ_DIR)
	$(FUZZ_CXX) $(FUZZ_FLAGS) $< $(EVAL_CORE) -o $@

fuzz: fuzz-build
	mkdir -p $(FUZZ_DIR)/corpus/course $(FUZZ_DIR)/corpus/logger $(FUZZ_DIR)/findings
	$(FUZZ_DIR)/course_reader_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=8192 \
		-artifact_prefix=$(FUZZ_DIR)/findings/course- $(FUZZ_DIR)/corpus/course fuzz/gateeval/corpus/course
	$(FUZZ_DIR)/logger_reader_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=65536 \
		-artifact_prefix=$(FUZZ_DIR)/findings/logger- $(FUZZ_DIR)/corpus/logger fuzz/gateeval/corpus/logger
