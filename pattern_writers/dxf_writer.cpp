// The sail pattern as an ASCII DXF drawing in millimetres or inches.
#include "pattern_writers/dxf_writer.h"

#include <cstdio>
#include <string>

#include "pattern/pattern_drawing.h"
#include "pattern_writers/pattern_number.h"

namespace dir5 {
namespace {

// The layers and the colour each has in a CAD program's palette: red to cut, blue to draw,
// green marks, white text.
struct Layer {
    const char* name;
    int colour;
    const char* line_type;
};
constexpr Layer layers[] = {
    {"0", 7, "Continuous"},    {"CUT", 1, "Continuous"},  {"DRAW", 5, "DASHED"},
    {"MARK", 3, "Continuous"}, {"TEXT", 7, "Continuous"},
};

// The handles of the fixed objects of the drawing; the entities count on from `first_entity`.
enum Handle : unsigned {
    vport_table = 0x1,
    ltype_table,
    ltype_by_block,
    ltype_by_layer,
    ltype_continuous,
    ltype_dashed,
    layer_table,
    layer_first, // one handle per layer from here
    // The layers' handles fill the run before this one: `layer_first` is 8, so five layers take 8
    // to 12 and this table gets 13. A new row in `layers` moves this handle and all later ones up
    // by itself.
    style_table = layer_first + std::size(layers),
    style_standard,
    view_table,
    ucs_table,
    appid_table,
    appid_acad,
    dimstyle_table,
    block_record_table,
    model_space_record,
    paper_space_record,
    model_space_block,
    model_space_end,
    paper_space_block,
    paper_space_end,
    root_dictionary,
    group_dictionary,
    // Must stay last. It is 29 here, written as 1D, and entity handles grow upward from it, so a
    // fixed handle placed after it would clash with an entity's.
    first_entity,
};

// Writes the drawing front to back as pairs of group code and value, and holds the one counter
// that gives entities their handles. It keeps a reference to the stream, which must outlive it.
class DxfOut {
public:
    DxfOut(std::ostream& out, DrawingUnit unit) : out_(out), unit_(unit) {}

    // One group: its code right-aligned in three columns, its value on the next line.
    void group(int code, const std::string& value) {
        char code_text[16];
        std::snprintf(code_text, sizeof code_text, "%3d", code);
        // A reader takes the lines two by two, so a value must hold no line break, and an empty
        // value still needs its own line.
        out_ << code_text << '\n' << value << '\n';
    }
    void group(int code, int value) { group(code, std::to_string(value)); }
    // Distances come in as mm and are turned into the drawing's unit here; ratios and angles must
    // go through `pattern_number` instead, or an inch drawing would scale them.
    void length(int code, double mm) { group(code, pattern_length(mm, unit_)); }
    DrawingUnit unit() const { return unit_; }
    // Handles are written in hexadecimal without a prefix: 29 becomes 1D.
    void handle(int code, unsigned value) {
        char text[16];
        std::snprintf(text, sizeof text, "%X", value);
        group(code, text);
    }
    // Returns the current handle, then steps on, so a second call for the same entity would use up
    // a handle that `DxfEntityCount` has not counted.
    unsigned next_entity() { return entity_++; }

private:
    std::ostream& out_;
    DrawingUnit unit_;
    unsigned entity_ = first_entity;
};

// Opens a table and leaves it open: the caller writes as many records as `entries` says, then
// ENDTAB. The owner handle 0 means that no object stands above the table.
void table_head(DxfOut& d, const char* name, unsigned handle, int entries) {
    d.group(0, "TABLE");
    d.group(2, name);
    d.handle(5, handle);
    d.handle(330, 0);
    d.group(100, "AcDbSymbolTable");
    d.group(70, entries);
}

void record_head(DxfOut& d, const char* type, unsigned handle, unsigned table,
                 const char* subclass) {
    d.group(0, type);
    d.handle(5, handle);
    d.handle(330, table);
    d.group(100, "AcDbSymbolTableRecord");
    d.group(100, subclass);
}

// A `dash` of 0 gives an unbroken line with no elements. The dashed type, 10 and 5, gives a repeat
// length of 15 mm and two elements, 10 and -5.
void line_type(DxfOut& d, unsigned handle, const char* name, const char* description, double dash,
               double gap) {
    record_head(d, "LTYPE", handle, ltype_table, "AcDbLinetypeTableRecord");
    d.group(2, name);
    d.group(70, 0);
    d.group(3, description);
    d.group(72, 65);
    const bool dashed = dash > 0;
    d.group(73, dashed ? 2 : 0);
    d.length(40, dash + gap);
    if (dashed) {
        d.length(49, dash);
        d.group(74, 0);
        // The minus sign makes this element a gap with the pen up; a positive length would be
        // drawn.
        d.length(49, -gap);
        d.group(74, 0);
    }
}

// `handle_seed` must lie above every handle in the file, since a program that edits the drawing
// numbers new objects from it.
void header(DxfOut& d, const SailPattern& pattern, unsigned handle_seed) {
    d.group(0, "SECTION");
    d.group(2, "HEADER");
    d.group(9, "$ACADVER");
    d.group(1, "AC1015");
    d.group(9, "$HANDSEED");
    d.handle(5, handle_seed);
    // The drawing's unit (4 millimetres, 1 inches) and its measurement (1 metric, 0 English),
    // so that a CAD program or a cutter's software takes the lengths as they are.
    const bool inches = d.unit() == DrawingUnit::in;
    d.group(9, "$INSUNITS");
    d.group(70, inches ? 1 : 4);
    d.group(9, "$MEASUREMENT");
    d.group(70, inches ? 0 : 1);
    d.group(9, "$EXTMIN");
    d.length(10, 0);
    d.length(20, 0);
    d.length(30, 0);
    d.group(9, "$EXTMAX");
    d.length(10, pattern.width);
    d.length(20, pattern.height);
    d.length(30, 0);
    d.group(0, "ENDSEC");
}

void tables(DxfOut& d) {
    d.group(0, "SECTION");
    d.group(2, "TABLES");

    table_head(d, "VPORT", vport_table, 0);
    d.group(0, "ENDTAB");

    table_head(d, "LTYPE", ltype_table, 4);
    line_type(d, ltype_by_block, "ByBlock", "", 0, 0);
    line_type(d, ltype_by_layer, "ByLayer", "", 0, 0);
    line_type(d, ltype_continuous, "Continuous", "Solid line", 0, 0);
    // The name must match the line type that the DRAW row of `layers` asks for, because layers
    // refer to line types by name.
    line_type(d, ltype_dashed, "DASHED", "Dashed __ __ __", 10, 5);
    d.group(0, "ENDTAB");

    table_head(d, "LAYER", layer_table, static_cast<int>(std::size(layers)));
    // Counts through the run reserved in `Handle`, ending just below `style_table`.
    unsigned handle = layer_first;
    for (const Layer& layer : layers) {
        record_head(d, "LAYER", handle++, layer_table, "AcDbLayerTableRecord");
        d.group(2, layer.name);
        d.group(70, 0);
        d.group(62, layer.colour);
        d.group(6, layer.line_type);
        d.group(370, -3);
    }
    d.group(0, "ENDTAB");

    table_head(d, "STYLE", style_table, 1);
    record_head(d, "STYLE", style_standard, style_table, "AcDbTextStyleTableRecord");
    d.group(2, "Standard");
    d.group(70, 0);
    // A fixed height of 0 leaves the height to each text entity, which gives its own.
    d.length(40, 0);
    // The width factor and the slant of the text are no lengths: the same in either unit.
    d.group(41, pattern_number(1));
    d.group(50, pattern_number(0));
    d.group(71, 0);
    d.length(42, 2.5);
    d.group(3, "txt");
    d.group(4, "");
    d.group(0, "ENDTAB");

    table_head(d, "VIEW", view_table, 0);
    d.group(0, "ENDTAB");
    table_head(d, "UCS", ucs_table, 0);
    d.group(0, "ENDTAB");

    table_head(d, "APPID", appid_table, 1);
    record_head(d, "APPID", appid_acad, appid_table, "AcDbRegAppTableRecord");
    d.group(2, "ACAD");
    d.group(70, 0);
    d.group(0, "ENDTAB");

    table_head(d, "DIMSTYLE", dimstyle_table, 0);
    // This table carries a subclass marker of its own after the common head, even with no entries.
    d.group(100, "AcDbDimStyleTable");
    d.group(0, "ENDTAB");

    table_head(d, "BLOCK_RECORD", block_record_table, 2);
    record_head(d, "BLOCK_RECORD", model_space_record, block_record_table, "AcDbBlockTableRecord");
    d.group(2, "*Model_Space");
    record_head(d, "BLOCK_RECORD", paper_space_record, block_record_table, "AcDbBlockTableRecord");
    d.group(2, "*Paper_Space");
    d.group(0, "ENDTAB");

    d.group(0, "ENDSEC");
}

// Writes an empty block: its begin and end have separate handles but share one owner, the block
// record. The pattern's entities go in the ENTITIES section and name the model space record as
// their owner.
void block(DxfOut& d, const char* name, unsigned begin, unsigned end, unsigned record) {
    d.group(0, "BLOCK");
    d.handle(5, begin);
    d.handle(330, record);
    d.group(100, "AcDbEntity");
    d.group(8, "0");
    d.group(100, "AcDbBlockBegin");
    d.group(2, name);
    d.group(70, 0);
    d.length(10, 0);
    d.length(20, 0);
    d.length(30, 0);
    d.group(3, name);
    d.group(1, "");
    d.group(0, "ENDBLK");
    d.handle(5, end);
    d.handle(330, record);
    d.group(100, "AcDbEntity");
    d.group(8, "0");
    d.group(100, "AcDbBlockEnd");
}

void blocks(DxfOut& d) {
    d.group(0, "SECTION");
    d.group(2, "BLOCKS");
    block(d, "*Model_Space", model_space_block, model_space_end, model_space_record);
    block(d, "*Paper_Space", paper_space_block, paper_space_end, paper_space_record);
    d.group(0, "ENDSEC");
}

// Call it exactly once per entity, before the entity's own groups, as each call takes a handle.
void entity_head(DxfOut& d, const char* type, const char* layer) {
    d.group(0, type);
    d.handle(5, d.next_entity());
    d.handle(330, model_space_record);
    d.group(100, "AcDbEntity");
    d.group(8, layer);
}

// The drawing's layer of a layer of the pattern: the table's layers after "0", in the order
// of PatternLayer.
const char* layer_name(PatternLayer layer) {
    static_assert(std::size(layers) == 1 + 4, "a DXF layer for each layer of the pattern");
    // `cut` is 0 and picks row 1, CUT; `text` is 3 and picks row 4, TEXT. The assertion checks
    // only the number of rows, so their order must be kept by hand.
    return layers[1 + static_cast<int>(layer)].name;
}

// The walk as entities: every outline, line and text one entity with the next handle; the
// attachment points stand as their crosses.
class DxfEntities : public PatternSink {
public:
    explicit DxfEntities(DxfOut& d) : d_(d) {}

    void outline(PatternLayer layer, const std::vector<PatternPoint>& points) override {
        entity_head(d_, "LWPOLYLINE", layer_name(layer));
        d_.group(100, "AcDbPolyline");
        d_.group(90, static_cast<int>(points.size()));
        // With the closed flag the last point joins the first, so the first point is not repeated
        // at the end.
        d_.group(70, 1); // closed
        d_.length(43, 0);
        for (const PatternPoint& p : points) {
            d_.length(10, p.x);
            d_.length(20, p.y);
        }
    }
    void line(PatternLayer layer, const PatternLine& l) override {
        entity_head(d_, "LINE", layer_name(layer));
        d_.group(100, "AcDbLine");
        d_.length(10, l.from.x);
        d_.length(20, l.from.y);
        d_.length(30, 0);
        d_.length(11, l.to.x);
        d_.length(21, l.to.y);
        d_.length(31, 0);
    }
    void text(PatternLayer layer, const PatternText& t) override {
        entity_head(d_, "TEXT", layer_name(layer));
        d_.group(100, "AcDbText");
        d_.length(10, t.at.x);
        d_.length(20, t.at.y);
        d_.length(30, 0);
        d_.length(40, t.height);
        d_.group(1, t.text);
        d_.group(7, "Standard");
        // A TEXT entity has this marker twice; the second opens its closing part, which has no
        // groups here.
        d_.group(100, "AcDbText");
    }

private:
    DxfOut& d_;
};

// The handles the entities will take, counted over the same walk before they are written, to
// tell the drawing the first free one in its header.
class DxfEntityCount : public PatternSink {
public:
    // Each override must add as many as `DxfEntities` writes in the same call, now one apiece. If
    // one class changes, the other must follow, or the header's seed no longer matches the handles
    // used.
    void outline(PatternLayer, const std::vector<PatternPoint>&) override { ++count; }
    void line(PatternLayer, const PatternLine&) override { ++count; }
    void text(PatternLayer, const PatternText&) override { ++count; }
    unsigned count = 0;
};

void entities(DxfOut& d, const SailPattern& pattern) {
    d.group(0, "SECTION");
    d.group(2, "ENTITIES");
    DxfEntities sink(d);
    draw_pattern(pattern, sink);
    d.group(0, "ENDSEC");
}

// The root dictionary has one entry, ACAD_GROUP, given as a name and then the handle of the second
// dictionary. That one is empty and names the root as its owner.
void objects(DxfOut& d) {
    d.group(0, "SECTION");
    d.group(2, "OBJECTS");
    d.group(0, "DICTIONARY");
    d.handle(5, root_dictionary);
    d.handle(330, 0);
    d.group(100, "AcDbDictionary");
    d.group(281, 1);
    d.group(3, "ACAD_GROUP");
    d.handle(350, group_dictionary);
    d.group(0, "DICTIONARY");
    d.handle(5, group_dictionary);
    d.handle(330, root_dictionary);
    d.group(100, "AcDbDictionary");
    d.group(281, 1);
    d.group(0, "ENDSEC");
}

} // namespace

void write_pattern_dxf(const SailPattern& pattern, std::ostream& out) {
    check_pattern_file_size(pattern);
    DxfOut d(out, drawing_unit(pattern.unit));
    DxfEntityCount count;
    // The header comes first in the stream but needs the number of entities, so the pattern is
    // walked twice, here only to count.
    draw_pattern(pattern, count);
    // With 40 entities the handles run from 29 to 68 and the seed is 69, written as 45.
    header(d, pattern, first_entity + count.count);
    tables(d);
    blocks(d);
    entities(d, pattern);
    objects(d);
    d.group(0, "EOF");
}

} // namespace dir5
