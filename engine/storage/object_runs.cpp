/*
 * Finds runs by their column in a line, then narrows the answer by the run's kind.
 */
#include "engine/storage/object_runs.h"

#include "engine/storage/blocks.h"

namespace qvrtc {

PlacedRun RunAtCaret(const EngineRecord& engine) {
    return TextFindRun(engine, ReadLine(engine, engine.CaretLine), engine.CaretColumn);
}

std::optional<PlacedRun> FieldAtCaret(const EngineRecord& engine) {
    const PlacedRun run = RunAtCaret(engine);
    return run.IsField() ? std::optional(run) : std::nullopt;
}

std::optional<PlacedRun> PictureAtCaret(const EngineRecord& engine) {
    const PlacedRun run = RunAtCaret(engine);
    return run.IsPicture() ? std::optional(run) : std::nullopt;
}

bool FieldIsZeroWidthAt(const EngineRecord& engine, const LineRecord& line) {
    const PlacedRun first = TextFindRun(engine, line, 0);
    // Object is read as a FieldObject only once the run is known to be a field.
    if (!first.IsField()) return false;
    const auto field = ReadBlock<FieldObject>(engine, first.Object);
    // Input fields are left out, since their Width can be meaningless.
    return !field.IsInput() && field.Width == 0;
}

} // namespace qvrtc
