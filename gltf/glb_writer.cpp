// The binary glTF container: a JSON chunk that describes the nodes, meshes, materials and
// accessors, and a binary chunk that holds the points, normals and indices.
#include "gltf/glb_writer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>

#include "model/arithmetic_failure.h"

namespace dir5 {
namespace {

static_assert(std::endian::native == std::endian::little,
              "the binary chunk is written in the byte order of a little-endian machine");

// The numbers are glTF's own codes, taken over from OpenGL's enumerations, so they must stay
// exactly as they are: readers identify buffer targets, component types and primitive modes by
// them.
constexpr std::uint32_t array_buffer = 34962;
constexpr std::uint32_t element_array_buffer = 34963;
constexpr std::uint32_t float_component = 5126;
constexpr std::uint32_t unsigned_short_component = 5123;
constexpr std::uint32_t unsigned_int_component = 5125;
constexpr int lines_mode = 1;
constexpr int triangles_mode = 4;

// A number in JSON: the shortest text that reads back as the same double. A float widened to
// double so keeps its exact value, which the accessors' bounds must match.
std::string json_number(double value) {
    // The longest shortest-form double, such as -1.7976931348623157e+308, takes 24 characters, so
    // 32 are enough and the error code needs no handling.
    std::array<char, 32> text{};
    auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value);
    (void)error;
    return std::string(text.data(), end);
}

// The names are this program's own, plain ASCII; quotes and backslashes are escaped anyway.
std::string json_string(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + "\"";
}

// Appends the low byte first, the order glTF asks for: 0x46546C67 becomes the bytes 67 6C 54 46,
// which read as "glTF".
void append_u32(std::string& bytes, std::uint32_t value) {
    for (int k = 0; k < 4; ++k) {
        bytes += static_cast<char>((value >> (8 * k)) & 0xff);
    }
}

// Fills up to the next multiple of four: 13 bytes gain three, 16 gain none.
void pad(std::string& bytes, char with) {
    while (bytes.size() % 4 != 0) {
        bytes += with;
    }
}

// Collects the JSON entries and the binary data side by side while parts are added, then joins
// them in glb(). An entry is referred to by its position in its list, so entries are only ever
// appended. A part needs its material's index, so material() comes before part().
class GlbBuilder {
public:
    // A list of 3-vectors as floats; with `bounds` its accessor carries min and max.
    int vec3_accessor(const std::vector<Vec3>& values, bool bounds) {
        // The offset is taken before anything is appended. It is a multiple of four, as floats
        // need, because vectors add 12 bytes each and index_accessor pads after itself.
        std::size_t offset = bin_.size();
        std::array<float, 3> low{}, high{};
        low.fill(std::numeric_limits<float>::max());
        // lowest() is the most negative float; min() would be the smallest positive one and give a
        // wrong maximum for coordinates that are all negative.
        high.fill(std::numeric_limits<float>::lowest());
        for (const Vec3& v : values) {
            // The bounds are gathered from the narrowed floats, not from the doubles, so that min
            // and max equal values really stored in the buffer.
            std::array<float, 3> f{static_cast<float>(v.x), static_cast<float>(v.y),
                                   static_cast<float>(v.z)};
            for (std::size_t k = 0; k < 3; ++k) {
                append_u32(bin_, std::bit_cast<std::uint32_t>(f[k]));
                low[k] = std::min(low[k], f[k]);
                high[k] = std::max(high[k], f[k]);
            }
        }
        int view = buffer_view(offset, array_buffer);
        std::string accessor = "{\"bufferView\":" + std::to_string(view) +
                               ",\"componentType\":" + std::to_string(float_component) +
                               ",\"count\":" + std::to_string(values.size()) + ",\"type\":\"VEC3\"";
        if (bounds) {
            accessor += ",\"min\":" + triple(low) + ",\"max\":" + triple(high);
        }
        accessors_.push_back(accessor + "}");
        return static_cast<int>(accessors_.size()) - 1;
    }

    // Indices as the smallest unsigned type that holds them.
    int index_accessor(const std::vector<std::uint32_t>& indices, std::size_t point_count) {
        std::size_t offset = bin_.size();
        // With 65535 points the highest index is 65534, which keeps 65535 out of the data: glTF
        // reserves the largest value of an index type. From 65536 points on, each index takes four
        // bytes. The test relies on every index being below point_count.
        bool shorts = point_count <= 65535;
        for (std::uint32_t index : indices) {
            if (shorts) {
                bin_ += static_cast<char>(index & 0xff);
                bin_ += static_cast<char>((index >> 8) & 0xff);
            } else {
                append_u32(bin_, index);
            }
        }
        // The view is recorded before the padding, so its length covers the indices alone: three
        // short indices give a view of 6 bytes, then two zero bytes bring the next view back to a
        // multiple of four.
        int view = buffer_view(offset, element_array_buffer);
        pad(bin_, '\0');
        accessors_.push_back(
            "{\"bufferView\":" + std::to_string(view) + ",\"componentType\":" +
            std::to_string(shorts ? unsigned_short_component : unsigned_int_component) +
            ",\"count\":" + std::to_string(indices.size()) + ",\"type\":\"SCALAR\"}");
        return static_cast<int>(accessors_.size()) - 1;
    }

    int material(const std::string& name, const Material& m, bool double_sided) {
        // The colours are factors without a texture, with alpha fixed at 1. Leaving out
        // doubleSided means false, glTF's default.
        materials_.push_back(
            "{\"name\":" + json_string(name) + ",\"pbrMetallicRoughness\":{\"baseColorFactor\":[" +
            json_number(m.diffuse.r) + "," + json_number(m.diffuse.g) + "," +
            json_number(m.diffuse.b) +
            ",1],\"metallicFactor\":0,\"roughnessFactor\":0.8},\"emissiveFactor\":[" +
            json_number(m.emissive.r) + "," + json_number(m.emissive.g) + "," +
            json_number(m.emissive.b) + "]" + (double_sided ? ",\"doubleSided\":true" : "") + "}");
        return static_cast<int>(materials_.size()) - 1;
    }

    void part(const ScenePart& part, int material) {
        bool surface = part.primitive == Primitive::triangles;
        // glTF requires min and max on POSITION accessors, hence the bounds here and none for the
        // normals.
        int position = vec3_accessor(part.points, true);
        std::string attributes = "\"POSITION\":" + std::to_string(position);
        if (surface) {
            attributes +=
                ",\"NORMAL\":" + std::to_string(vec3_accessor(vertex_normals(part), false));
        }
        int indices = index_accessor(part.indices, part.points.size());
        // Read before the push, this is the index the new mesh will get. Each part adds one mesh
        // and one node, so node k shows mesh k.
        int mesh = static_cast<int>(meshes_.size());
        meshes_.push_back(
            "{\"name\":" + json_string(part.name) + ",\"primitives\":[{\"attributes\":{" +
            attributes + "},\"indices\":" + std::to_string(indices) +
            ",\"material\":" + std::to_string(material) +
            ",\"mode\":" + std::to_string(surface ? triangles_mode : lines_mode) + "}]}");
        nodes_.push_back("{\"name\":" + json_string(part.name) +
                         ",\"mesh\":" + std::to_string(mesh) + "}");
    }

    std::string glb(const std::string& generator) const {
        // Every node is a root of the scene, so the list simply counts up: three parts give 0,1,2.
        std::string nodes;
        for (std::size_t k = 0; k < nodes_.size(); ++k) {
            nodes += (k == 0 ? "" : ",") + std::to_string(k);
        }
        std::string json =
            "{\"asset\":{\"version\":\"2.0\",\"generator\":" + json_string(generator) +
            "},\"scene\":0,\"scenes\":[{\"name\":\"DIR5 kite\",\"nodes\":[" + nodes +
            "]}],\"nodes\":" + list(nodes_) + ",\"meshes\":" + list(meshes_) +
            ",\"materials\":" + list(materials_) + ",\"accessors\":" + list(accessors_) +
            ",\"bufferViews\":" + list(views_) +
            ",\"buffers\":[{\"byteLength\":" + std::to_string(bin_.size()) + "}]}";
        // The JSON chunk is padded with spaces because they are valid white space after the text,
        // which zero bytes are not. This must precede the lengths below, which count the padding.
        pad(json, ' ');
        std::string bin = bin_;
        pad(bin, '\0');
        std::string out;
        append_u32(out, 0x46546C67); // "glTF"
        append_u32(out, 2);
        // The total covers the 12-byte file header and both chunks with their 8-byte headers: 400
        // bytes of JSON and 100 of binary data give 528. The chunk lengths that follow leave out
        // their own headers.
        append_u32(out, static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + bin.size()));
        append_u32(out, static_cast<std::uint32_t>(json.size()));
        append_u32(out, 0x4E4F534A); // "JSON"
        out += json;
        append_u32(out, static_cast<std::uint32_t>(bin.size()));
        append_u32(out, 0x004E4942); // "BIN"
        out += bin;
        return out;
    }

private:
    // Describes the bytes from `offset` to the present end of bin_, so it has to be called right
    // after the data is appended and before any padding or further data.
    int buffer_view(std::size_t offset, std::uint32_t target) {
        views_.push_back("{\"buffer\":0,\"byteOffset\":" + std::to_string(offset) +
                         ",\"byteLength\":" + std::to_string(bin_.size() - offset) +
                         ",\"target\":" + std::to_string(target) + "}");
        return static_cast<int>(views_.size()) - 1;
    }
    static std::string triple(const std::array<float, 3>& v) {
        return "[" + json_number(v[0]) + "," + json_number(v[1]) + "," + json_number(v[2]) + "]";
    }
    static std::string list(const std::vector<std::string>& items) {
        std::string text = "[";
        for (std::size_t k = 0; k < items.size(); ++k) {
            text += (k == 0 ? "" : ",") + items[k];
        }
        return text + "]";
    }

    std::string bin_;
    std::vector<std::string> accessors_, views_, meshes_, nodes_, materials_;
};

} // namespace

std::string glb_bytes(const KiteScene& scene, const std::string& generator) {
    if (scene.failure) {
        throw ArithmeticFailure(*scene.failure);
    }
    GlbBuilder glb;
    // One material per look: the canopy body, the wings, the lines.
    int body = -1, wing = -1, lines = -1;
    for (const ScenePart& part : scene.parts) {
        int material = 0;
        // Lines are tested first, so a line part counts as lines whatever its grid_columns says.
        if (part.primitive == Primitive::lines) {
            material = lines >= 0 ? lines : (lines = glb.material("lines", part.material, false));
        } else if (part.grid_columns > 0) {
            material = wing >= 0 ? wing : (wing = glb.material("wing", part.material, true));
        } else {
            material = body >= 0 ? body : (body = glb.material("canopy", part.material, true));
        }
        glb.part(part, material);
    }
    return glb.glb(generator);
}

std::string glb_bytes(const KiteScene& scene) {
    return glb_bytes(scene, std::string(DIR5_PROGRAM) + " " + DIR5_VERSION);
}

void write_glb(const KiteScene& scene, std::ostream& out) {
    // The bytes are complete before the stream is touched. `out` should be in binary mode, or some
    // platforms would alter the bytes that look like line ends.
    std::string bytes = glb_bytes(scene);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace dir5
