/*
 * Registers a command for each basic shape. A command builds its shape about the origin, deforms
 * it, turns it to its axis, emits it and then runs the indented lines in the current frame. The
 * makers read their own arguments and leave the geometry to the shared builders, while the
 * deformations are common to all shapes. Random numbers come from the environment's dice, so the
 * order of the draws is part of the result.
 */
#include <glm/gtc/constants.hpp>
#include <glm/gtx/transform.hpp>

#include "cook/model/Interpreter.h"

namespace palisk::cook {

using glm::mat4, glm::vec2, glm::vec3;

namespace {

constexpr int kDefaultSides = 10;

// A count of 0 or less means that the style sets none. A count of 1 or 2 is raised to 3, the
// fewest that enclose anything.
int Sides(const Style& style, int fallback = kDefaultSides) {
    return style.sides > 0 ? std::max(style.sides, 3) : fallback;
}

// `fewest` and `most` bound the numbers in a row, `fewestRows` the rows. Callers index the first
// `fewest` numbers unchecked and test the row's size for the rest.
std::vector<std::vector<float>> Rows(Arguments& arguments, size_t fewestRows, size_t fewest, size_t most) {
    auto rows = arguments.Need(0).Rows(fewest, most);
    if (rows.size() < fewestRows) throw ScriptError(arguments.statement.command + " has too few points");
    return rows;
}

std::vector<vec2> Outline(Arguments& arguments, size_t fewestPoints) {
    std::vector<vec2> points;
    for (const auto& row : Rows(arguments, fewestPoints, 2, 2)) points.emplace_back(row[0], row[1]);
    return points;
}

// `x`, `y` and `z` say where each old axis goes. A swap of two axes is a mirroring, for which
// Transform also flips the faces.
Shape Swizzled(Shape shape, vec3 x, vec3 y, vec3 z) {
    Transform(shape, glm::mat3(x, y, z));
    return shape;
}

constexpr vec3 kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);

Shape Turned(Arguments& arguments, const Style& style, const std::vector<vec2>& profile) {
    return Lathe(profile, Sides(style), arguments.Number("arc", 360), !arguments.Flag("open"));
}

Shape Box(Interpreter& in, Arguments& a) { return BevelledBox(a.Need(0).Vec3(), in.context.style.bevel); }

Shape Cylinder(Interpreter& in, Arguments& a) {
    const vec2 radii = a.Need(0).Vec2();
    const float half = a.Need(1).Number() / 2, hole = a.Number("hole", 0);
    // The bevel stays below the half height and the wall, so the profile's points keep their
    // order. A height of 2, a radius of 0.5 and a hole of 0.4 leave a wall of 0.1 and a bevel of
    // at most 0.06.
    const float bevel = std::min(in.context.style.bevel, 0.6f * std::min(half, std::min(radii.x, radii.y) - hole));
    std::vector<vec2> profile{{radii.x, -half}, {radii.y, half}};
    if (bevel > 0) {
        profile = {{radii.x - bevel, -half}, {radii.x, bevel - half}, {radii.y, half - bevel}, {radii.y - bevel, half}};
    }
    // The profile goes on down the inside and ends on its first point, which tells Lathe that it
    // is closed and needs no caps.
    if (hole > 0) profile.insert(profile.end(), {{hole, half}, {hole, -half}, profile.front()});
    return Turned(a, in.context.style, profile);
}

Shape Cone(Interpreter& in, Arguments& a) {
    // The tip is a ring of radius 0, whose faces shrink to triangles and whose cap disappears.
    const float half = a.Need(1).Number() / 2;
    return Turned(a, in.context.style, {{a.Need(0).Number(), -half}, {0, half}});
}

/// The part of a ball from `lowest` degrees of latitude up.
Shape Ball(Interpreter& in, Arguments& a, float lowest) {
    // Bands are about as tall as the sides are wide: with 10 sides a sphere gets 5, and a dome
    // gets 2.5 rounded up to 3.
    const int bands = std::max(2, int(std::ceil(float(Sides(in.context.style)) * (90 - lowest) / 360)));
    std::vector<vec2> profile;
    for (int i = 0; i <= bands; ++i) {
        const float latitude = glm::radians(glm::mix(lowest, 90.0f, float(i) / float(bands)));
        profile.emplace_back(std::cos(latitude), std::sin(latitude));
    }
    Shape shape = Turned(a, in.context.style, profile);
    // The ball is made with radius 1, so the argument gives its radii and not its full size.
    Transform(shape, glm::scale(a.Need(0).Vec3()));
    return shape;
}

Shape Torus(Interpreter& in, Arguments& a) {
    const float radius = a.Need(0).Number(), thickness = a.Need(1).Number();
    const int corners = a.Count("segments", 6, 3);
    std::vector<vec2> profile;
    for (int i = 0; i <= corners; ++i) {
        // The modulo makes the last point exactly equal to the first. Lathe compares them exactly,
        // and the sine of a rounded full turn is not quite 0.
        const float angle = glm::two_pi<float>() * float(i % corners) / float(corners);
        profile.emplace_back(radius + thickness * std::cos(angle), thickness * std::sin(angle));
    }
    return Turned(a, in.context.style, profile);
}

Shape Rock(Interpreter& in, Arguments& a) {
    constexpr int kMostDetail = 4;
    // Each level has four times the faces of the one before, from 20 at level 0 to 5120 at level
    // 4.
    Shape shape = Geosphere(std::min(a.Count("detail", 0, 0), kMostDetail));
    const uint64_t seed = in.environment.dice.Bits();
    const float lumps = a.Number("lumps", 0.25f);
    for (Face& face : shape) {
        // The dice are seeded by the point itself, so a corner moves alike in all the faces that
        // share it and no cracks open.
        for (vec3& point : face.points) point *= 1 + Dice(point, seed).Between(-lumps, lumps);
    }
    // The turn comes before the scaling, so the lumps are turned but the proportions stay on the
    // axes.
    Transform(shape, glm::scale(a.Need(0).Vec3()) *
                         glm::rotate(in.environment.dice.Between(0, 6), glm::normalize(vec3(1, 2, 3))));
    return shape;
}

Shape Extrude(Interpreter& in, Arguments& a) {
    // The outline is drawn in x and y with its depth along z. The swaps below then lay the depth
    // along the chosen axis.
    Shape shape = Extrusion(Outline(a, 3), a.Need(1).Number(), in.context.style.bevel);
    switch (a.Axis("axis", "x")) {
        case 0: return Swizzled(std::move(shape), kZ, kY, kX);
        case 1: return Swizzled(std::move(shape), kX, kZ, kY);
        default: return shape;
    }
}

Shape Lofted(Interpreter& in, Arguments& a) {
    std::vector<LoftSection> sections;
    for (const auto& row : Rows(a, 2, 3, 5)) {
        sections.push_back({row[0], row[1], row[2], row.size() > 3 ? row[3] : 0, row.size() > 4 ? row[4] : 1});
    }
    // Only `sides=` on the line itself gives a round section; 0 asks Loft for a rectangle with cut
    // corners.
    Shape shape = Loft(sections, a.Has("sides") ? Sides(in.context.style) : 0, a.Number("round", 0.4f));
    switch (a.Axis("axis", "z")) {
        case 0: return Swizzled(std::move(shape), kZ, kY, kX);
        case 1: return Swizzled(std::move(shape), kX, kZ, kY);
        default: return shape;
    }
}

Shape Pipe(Interpreter& in, Arguments& a) {
    const auto rows = Rows(a, 2, 3, 4);
    const vec2 radii = a.Find(1).value_or(0.05f).Vec2();
    std::vector<glm::vec4> points;
    for (const auto& row : rows) {
        // `points.size()` is the index of the point about to be added. Radii of 0.1 and 0.3 over
        // three points give 0.1, 0.2 and 0.3, whatever the spacing; a fourth number in the row
        // overrides this.
        const float radius = glm::mix(radii.x, radii.y, float(points.size()) / float(rows.size() - 1));
        points.emplace_back(row[0], row[1], row[2], row.size() > 3 ? row[3] : radius);
    }
    return Tube(points, Sides(in.context.style, 6));
}

Shape Beam(Interpreter& in, Arguments& a) {
    const vec3 from = a.Need(0).Vec3(), to = a.Need(1).Vec3();
    const vec2 section = a.Need(2).Vec2(), end = a.Has(3) ? a.Need(3).Vec2() : section;
    const float length = glm::distance(from, to);
    Shape shape = BevelledBox({section, length}, in.context.style.bevel);
    for (Face& face : shape) {
        // The factor runs from 1 at one end to `end / section` at the other: a section of 0.2 that
        // ends at 0.1 is scaled by 0.75 halfway.
        for (vec3& point : face.points) point *= vec3(glm::mix(vec2(1), end / section, point.z / length + 0.5f), 1);
    }
    Transform(shape, glm::translate((from + to) / 2.0f) * Facing(to - from));
    return shape;
}

Shape Quad(Interpreter&, Arguments& a) {
    const vec2 half = a.Need(0).Vec2() / 2.0f;
    // This order of corners makes the face look up, and the texture coordinates follow it one for
    // one. The turns below are pure rotations and keep both.
    Face face({{-half.x, 0, -half.y}, {-half.x, 0, half.y}, {half.x, 0, half.y}, {half.x, 0, -half.y}});
    face.uvs = {{0, 0, 0, 0}, {0, 1, 0, 0}, {1, 1, 0, 0}, {1, 0, 0, 0}};
    // Upright quads read the right way round from the side they face.
    switch (a.Axis("axis", "y")) {
        case 0: return Swizzled({face}, kZ, kX, kY);
        case 2: return Swizzled({face}, -kX, kZ, kY);
        default: return {face};
    }
}

Shape Polygon(Interpreter&, Arguments& a) {
    Ring points;
    for (const auto& row : Rows(a, 3, 3, 3)) points.emplace_back(row[0], row[1], row[2]);
    return {Face(points)};
}

/// The changes of form that any shape takes, all measured against its own extent.
void Deform(Shape& shape, Arguments& a, uint64_t seed) {
    const vec2 taper = a.Find("taper").value_or(1.0f).Vec2(), shear = a.Find("shear").value_or(0.0f).Vec2();
    const vec2 nose = a.Find("nose").value_or(1.0f).Vec2(), tail = a.Find("tail").value_or(1.0f).Vec2();
    const vec3 rough = a.Vec3("rough", vec3(0));
    // Measured before any point moves, so that all the points are deformed against the same box.
    const Extent extent = ExtentOf(shape);
    const vec3 centre = extent.Centre(), lift(0, a.Flag("base") ? -extent.low.y : 0, 0);
    for (Face& face : shape) {
        for (vec3& point : face.points) {
            // Runs from 0 to 1 across the extent. The lower limit keeps a flat shape, such as a
            // quad, from dividing by zero.
            const vec3 t = (point - extent.low) / glm::max(extent.Size(), 1e-6f);
            // `taper` acts on x and z towards the top, `nose` and `tail` on x and y towards the
            // two ends in z.
            const vec2 plan = glm::mix(vec2(1), taper, t.y), section = glm::mix(tail, nose, t.z);
            // Scales about the centre: with a taper of 0.5, a top corner 1 from the middle moves
            // by 1 * (0.5 - 1) to 0.5. The dice see the point before it moves, so shared corners
            // stay together.
            point += (point - centre) * (vec3(plan.x * section.x, section.y, plan.y) - 1.0f) +
                     vec3(shear.x, 0, shear.y) * t.y + rough * Dice(point, seed).InCube() + lift;
        }
    }
    if (!a.Flag("twosided")) return;
    // Loops over a copy, since the shape grows meanwhile.
    for (Face back : Shape(shape)) {
        back.Flip();
        shape.push_back(std::move(back));
    }
}

struct ShapeKind {
    const char* name;
    Shape (*make)(Interpreter&, Arguments&);
    bool turned;  // made about y, and `axis=` lays it down
};

constexpr ShapeKind kShapes[] = {
    {"box", Box, false},
    {"beam", Beam, false},
    {"rock", Rock, false},
    {"extrude", Extrude, false},
    {"loft", Lofted, false},
    {"tube", Pipe, false},
    {"quad", Quad, false},
    {"poly", Polygon, false},
    {"cyl", Cylinder, true},
    {"cone", Cone, true},
    {"torus", Torus, true},
    {"sphere", [](Interpreter& in, Arguments& a) { return Ball(in, a, -90); }, true},
    {"dome", [](Interpreter& in, Arguments& a) { return Ball(in, a, 0); }, true},
    {"lathe", [](Interpreter& in, Arguments& a) { return Turned(a, in.context.style, Outline(a, 2)); }, true},
};

}  // namespace

void AddShapeCommands(Interpreter::Commands& commands) {
    for (const ShapeKind& kind : kShapes) {
        // Holding `kind` by reference is sound because the table lives as long as the program.
        commands[kind.name] = [&kind](Interpreter& in, Arguments& a) {
            Shape shape = kind.make(in, a);
            // The bits are drawn even without `rough`, so adding a constant one does not shift
            // later draws.
            Deform(shape, a, in.environment.dice.Bits());
            // Turned shapes are laid down after the deformation, so a taper follows their own
            // length. The other makers that take `axis=` apply it before.
            const int axis = kind.turned ? a.Axis("axis", "y") : 1;
            if (axis == 0) shape = Swizzled(std::move(shape), kZ, kX, kY);
            if (axis == 2) shape = Swizzled(std::move(shape), -kX, kZ, kY);
            in.Emit(std::move(shape));
            // Lines under a shape are built in its frame: details placed on the thing they belong to.
            in.RunBody(a.statement, in.context.frame);
        };
    }
}

}  // namespace palisk::cook
