// Reading the scene's planform values from the fields.
#include "scene/scene_dimensions.h"

#include "model/decimal.h"

namespace dir5 {
namespace {

// Converts a field's shown text by way of Decimal; a text that fails to parse leaves by exception,
// so read_scene_dimensions never returns a partly filled struct.
double field_value(const DesignState& state, FieldId id) {
    return Decimal::parse_or_fail(state.field(id).text, state.decimal_separator).to_double();
}

} // namespace

SceneDimensions read_scene_dimensions(const DesignState& state) {
    SceneDimensions d;
    d.B = field_value(state, FieldId::B);
    d.C = field_value(state, FieldId::C);
    d.D = field_value(state, FieldId::D);
    d.E = field_value(state, FieldId::E);
    d.H = field_value(state, FieldId::H);
    d.T = field_value(state, FieldId::T);
    d.A_A = field_value(state, FieldId::A_A);
    d.B_B = field_value(state, FieldId::B_B);
    // Read in standard bridling too, where wing_line_points does not use it, so a text here that
    // is not a number still stops the whole reading.
    d.B_pri = field_value(state, FieldId::B_pri);
    return d;
}

} // namespace dir5
