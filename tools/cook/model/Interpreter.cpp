/*
 * Walks the statements of a parsed recipe and builds a model from them. RunStatement tries
 * declarations first, then parts, then the command table; parts and commands go through RunCopies
 * and RunPlaced, which set the frame and style before the command runs. Shapes end in Emit, which
 * adds them to the node that the context names. Context, variables, landscape and the model in
 * progress are shared state, and whoever changes them for a body puts them back afterwards.
 */
#include "cook/model/Interpreter.h"

#include <fmt/format.h>

#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/quaternion.hpp>
#include <glm/gtx/transform.hpp>
#include <set>
#include <utility>

namespace palisk::cook {

using glm::mat4, glm::vec3;

namespace {

constexpr int kDeepestNesting = 100;
constexpr float kDefaultSmoothAngle = 50;  // degrees, for the bare flag

/// What any statement takes; `use` hands every other key to the file as a parameter.
const std::set<std::string> kModifiers = {"at",   "x",    "y",      "z",      "rot",    "rx",     "ry",    "rz",
                                          "s",    "face", "c",      "fade",   "top",    "alpha",  "vary",  "bevel",
                                          "mat",  "if",   "ring",   "step",   "smooth", "sides",  "solid", "ground",
                                          "tilt", "turn", "repeat", "mirror", "around", "centred"};

// A point is turned about z first, then x, then y. A y angle of 90 turns +z to +x.
mat4 Rotation(vec3 degrees) {
    return glm::eulerAngleYXZ(glm::radians(degrees.y), glm::radians(degrees.x), glm::radians(degrees.z));
}

/// A node cannot be mirrored or scaled; what is left of the frame after this goes into its mesh.
mat4 Rigid(const mat4& frame) {
    // Only the z and y axes are read, and x is rebuilt from them, so the result is never mirrored.
    // A frame scaled by (-1, 1, 1) gives an unturned pose.
    mat4 pose = Facing(frame[2], frame[1]);
    pose[3] = frame[3];
    return pose;
}

Model EmptyModel() {
    // Node 0 is there from the start, so a context with node 0 has somewhere to put its pieces.
    Model model;
    model.nodes.emplace_back();
    return model;
}

}  // namespace

mat4 Facing(vec3 forward, vec3 up) {
    if (glm::length(forward) < 1e-9f) return mat4(1);
    forward = glm::normalize(forward);
    vec3 right = glm::cross(up, forward);
    // When `forward` runs along `up` the cross product vanishes, so x stands in as the right side.
    // Facing straight up then turns +y to -z.
    right = glm::length(right) > 1e-6f ? glm::normalize(right) : vec3(1, 0, 0);
    return glm::mat3(right, glm::cross(forward, right), forward);
}

Interpreter::Interpreter(Reader reader, Writer writer)
    : read(std::move(reader)), write(std::move(writer)), model(EmptyModel()) {
    AddShapeCommands(commands);
    AddLandscapeCommands(commands);
    commands["group"] = [](Interpreter& self, Arguments& a) { self.RunBlock(a.statement.body); };
    commands["children"] = [](Interpreter& self, Arguments&) { self.RunChildren(); };
    commands["node"] = &Interpreter::RunNode;
    commands["use"] = &Interpreter::RunFile;

    environment.Set("left", -1.0f);
    environment.Set("right", 1.0f);
    environment.Set("both", 0.0f);
    using List = Value::List;
    // These functions capture `this`, so an interpreter must not be copied or moved once it is
    // built.
    auto& functions = environment.functions;
    functions["height"] = {2, [this](const List& a) {
                               return landscape.NeedGround({a[0].Number(), a[1].Number()}).height;
                           }};
    functions["length"] = {1, [this](const List& a) { return landscape.PathNamed(a[0].Text()).Length(); }};
    functions["point"] = {
        2, [this](const List& a) { return landscape.PathNamed(a[0].Text()).At(a[1].Number()).position; }};
    functions["knot"] = {2, [this](const List& a) {
                             const auto& distances = landscape.PathNamed(a[0].Text()).KnotDistances();
                             const float index = a[1].Number();
                             // Written as a negated test so that NaN is refused too. A fraction is
                             // cut off: 2.7 reads knot 2.
                             if (!(index >= 0 && index < float(distances.size()))) throw ScriptError("no such knot");
                             return distances[size_t(index)];
                         }};
    functions["gap"] = {3, [this](const List& a) {
                            return landscape.PathNamed(a[0].Text()).Nearest({a[1].Number(), a[2].Number()}).gap;
                        }};
}

void Interpreter::Run(const SourceFile& source) {
    // The script is stored before it runs because `parts` and `callers` keep pointers to its
    // statements.
    RunBlock(files[""] = ParseScript(source));
    if (model.nodes.size() > 1 || !model.nodes[0].pieces.empty()) write("", std::move(model));
}

void Interpreter::Blaming(const Statement& statement, const std::function<void()>& action) {
    // The nearest enclosing call catches the ScriptError, so the innermost statement is the one
    // blamed.
    try {
        action();
    } catch (const ScriptError& error) {
        throw CookError(statement.file, statement.line, error.what());
    }
}

void Interpreter::Emit(Shape shape) {
    Transform(shape, context.frame);
    for (const Face& face : shape) {
        if (!std::isfinite(glm::length(face.AreaNormal())))
            throw ScriptError("the shape has a point that is not finite");
    }
    ModelPiece piece = Finish(shape, context.style, environment.dice.Bits());
    if (piece.triangles.empty()) return;
    // A solid piece becomes ground for the statements after it, so their order matters to `height`
    // and `ground`. It has to be added before the piece is moved away.
    if (context.style.solid) landscape.AddGround(piece);
    model.nodes[size_t(context.node)].pieces.push_back(std::move(piece));
}

void Interpreter::RunBody(const Statement& statement, const mat4& frame) {
    const Environment::Scope scope(environment);
    const Context outer = context;
    // The frame is replaced, not multiplied, so callers pass the complete one.
    context.frame = frame;
    RunBlock(statement.body);
    context = outer;
}

void Interpreter::RunBlock(const std::vector<Statement>& block) {
    // No scope is opened here, so a variable or style set by one statement holds for the rest of
    // the block. `import` and `if` rely on this to leave their variables behind.
    for (const Statement& statement : block) Blaming(statement, [&] { RunStatement(statement); });
}

void Interpreter::RunStatement(const Statement& statement) {
    if (++depth > kDeepestNesting) throw ScriptError("parts or files call each other without end");
    // The dice depend on the statement's seed and on how often it has run, not on what other
    // statements rolled. A third visit starts from seed + 2.
    environment.dice = Dice(Dice(statement.seed + visits[statement.seed]++).Bits());
    Arguments arguments(statement, environment);
    if (!RunDeclaration(arguments)) {
        // Parts are looked up before commands, so a part may take over a command's name, but not
        // that of a declaration.
        if (const auto part = parts.find(statement.command); part != parts.end()) {
            const Statement& definition = *part->second;
            // A parameter may share its name with a modifier. For a part with a parameter `x`, the
            // call's `x` must reach the part and not shift it, so it stays hidden until RunPart
            // reads it.
            for (const Statement::Argument& parameter : definition.arguments) {
                if (!parameter.key.empty()) arguments.Hide(parameter.key);
            }
            RunCopies(arguments, [&](Interpreter&, Arguments& copy) { RunPart(copy, definition); });
        } else if (const auto command = commands.find(statement.command); command != commands.end()) {
            RunCopies(arguments, command->second);
        } else {
            throw ScriptError(fmt::format("unknown command or part '{}'", statement.command));
        }
    }
    --depth;
}

bool Interpreter::RunDeclaration(Arguments& arguments) {
    const Statement& statement = arguments.statement;
    const std::string& command = statement.command;
    // Returns before CheckAllRead, since the keyed arguments of a `def` are defaults that are
    // worked out at each call.
    if (command == "def") {
        parts[arguments.Word(0)] = &statement;
        return true;
    }
    if (command == "let" || command == "param") {
        for (const Statement::Argument& argument : statement.arguments) {
            if (argument.key.empty()) continue;
            const Value value = arguments.Need(argument.key);
            // Taking the value out of the map marks it as claimed; RunFile reports what is left.
            // The default is evaluated even when a value was given.
            const auto given =
                command == "param" ? fileParameters.extract(argument.key) : decltype(fileParameters)::node_type();
            environment.Set(argument.key, given ? given.mapped() : value);
        }
    } else if (command == "if" || command == "else") {
        // An `else` may carry a condition of its own, and without one it counts as true. After `if
        // 0`, an `else 1` runs and sets branchTaken, so a further `else` is skipped. `settled` is
        // read before the body and branchTaken written after it, because an `if` inside the body
        // changes the flag.
        const bool holds = command == "if" ? arguments.Need(0).IsTrue() : arguments.Find(0).value_or(1.0f).IsTrue();
        const bool settled = command == "else" && branchTaken;
        if (holds && !settled) RunBlock(statement.body);
        branchTaken = holds || settled;
    } else if (command == "import") {
        ++borrowedDepth;
        RunBlock(Load(arguments.Word(0)));
        --borrowedDepth;
    } else if (command == "for") {
        RunLoop(arguments);
    } else if (command == "model") {
        // A borrowed file's own models are skipped, and with them their arguments, hence the
        // return before the check.
        if (borrowedDepth > 0) return true;
        RunModel(arguments);
    } else if (command == "style") {
        ApplyStyle(arguments);
    } else if (command == "occlusion") {
        model.occlusion = {arguments.Number("reach", 0), arguments.Number("strength", OcclusionSettings().strength),
                           arguments.Flag("floor")};
    } else {
        return false;
    }
    arguments.CheckAllRead();
    return true;
}

void Interpreter::RunCopies(Arguments& arguments, const Command& command) {
    const int ring = arguments.Count("ring", 0, 0);
    const Value repeat = arguments.Find("repeat").value_or(float(std::max(ring, 1)));
    const bool repeats = ring > 0 || arguments.Has("repeat");
    // A list gives a grid, a number a single row. These counts are read once, before `i` exists,
    // while the arguments read in RunPlaced may use `i`.
    const glm::ivec3 counts = repeat.IsList() ? repeat.Vec3() : vec3(repeat.Number(), 1, 1);
    const vec3 step = repeats ? arguments.Vec3("step", vec3(0)) : vec3(0);
    const bool centred = repeats && arguments.Flag("centred");
    vec3 turn(0);
    // A ring of 6 turns each copy 60 degrees further than the last, unless `turn` says otherwise.
    if (repeats) turn[arguments.Axis("around", "y")] = arguments.Number("turn", ring > 0 ? 360.0f / float(ring) : 0);

    std::vector<vec3> mirrors{vec3(1)};
    for (const char letter : arguments.Word("mirror", "")) {
        if (letter < 'x' || letter > 'z') throw ScriptError("mirror takes the letters x, y and z");
        // Loops over a copy because the body appends to `mirrors`. Each letter doubles the list,
        // so `xz` gives four: plain, x flipped, z flipped, and both.
        for (vec3 flipped : std::vector(mirrors)) {
            flipped[letter - 'x'] = -1;
            mirrors.push_back(flipped);
        }
    }

    const Context outer = context;
    for (const vec3 mirror : mirrors) {
        for (int i = 0; i < counts.x * counts.y * counts.z; ++i) {
            const Environment::Scope scope(environment);
            if (repeats) environment.Set("i", float(i));
            if (mirrors.size() > 1) {
                environment.Set("side", mirror.x);
                environment.Set("LR", std::string(mirror.x < 0 ? "L" : "R"));
            }
            // In a grid x runs fastest: with counts 3, 2, 1, copy 4 sits at (1, 1, 0). In a row
            // all three axes hold i, so a step of (1, 0.5, 0) puts copy 2 at (2, 1, 0). Centring
            // that grid subtracts (1, 0.5, 0).
            const vec3 cell =
                repeat.IsList() ? vec3(i % counts.x, i / counts.x % counts.y, i / counts.x / counts.y) : vec3(float(i));
            const vec3 middle = centred ? (repeat.Vec3() - 1.0f) / 2.0f : vec3(0);
            // A copy is turned, then stepped, then mirrored, all about the outer frame's origin.
            // The statement's own placement is multiplied on afterwards and so is carried round: a
            // ring with `at` (2, 0, 0) stands on a circle of radius 2.
            context.frame *= glm::scale(mirror) * glm::translate(step * (cell - middle)) * Rotation(turn * float(i));
            RunPlaced(arguments, command);
            context = outer;
        }
    }
}

void Interpreter::RunPlaced(Arguments& arguments, const Command& command) {
    // A copy that is left out has read none of its other arguments, so it must not reach the check
    // below.
    if (!arguments.Find("if").value_or(1.0f).IsTrue()) return;
    ApplyPlacement(arguments);
    ApplyStyle(arguments);
    command(*this, arguments);
    arguments.CheckAllRead();
}

void Interpreter::ApplyPlacement(Arguments& arguments) {
    const Value at = arguments.Find("at").value_or(0.0f);
    // Two numbers are a place on the map: (3, 5) becomes (3, 0, 5).
    const bool onMap = at.IsList() && at.Items().size() == 2;
    const vec3 position = (onMap ? vec3(at.Vec2().x, 0, at.Vec2().y) : at.Vec3()) +
                          vec3{arguments.Number("x", 0), arguments.Number("y", 0), arguments.Number("z", 0)};
    const vec3 angles = arguments.Vec3("rot", vec3(0)) +
                        vec3{arguments.Number("rx", 0), arguments.Number("ry", 0), arguments.Number("rz", 0)};
    mat4& frame = context.frame;
    frame *= glm::translate(position);

    // A path's own `ground` drapes it point by point.
    const bool tilts = arguments.Flag("tilt");
    if ((arguments.Flag("ground") || tilts) && arguments.statement.command != "path") {
        // The ground replaces the frame's height, and `y` then counts from it: ground at 12 and a
        // `y` of 0.5 give 12.5. The tilt is applied from the left, about the model's origin, which
        // would swing the position away, so `origin` is put back after it.
        const Landscape::Spot spot = landscape.NeedGround({frame[3].x, frame[3].z});
        const glm::vec4 origin(frame[3].x, spot.height + position.y, frame[3].z, 1);
        if (tilts) frame = glm::toMat4(glm::rotation(vec3(0, 1, 0), spot.normal)) * frame;
        frame[3] = origin;
    }
    // The target is in the model's coordinates, so it is brought into the frame, after the
    // position is final. The angles then turn further from that facing, and the scale comes last
    // so that it leaves the position alone.
    if (const auto target = arguments.Find("face")) frame *= Facing(glm::inverse(frame) * glm::vec4(target->Vec3(), 1));
    frame *= Rotation(angles) * glm::scale(arguments.Vec3("s", vec3(1)));
}

void Interpreter::ApplyStyle(Arguments& arguments) {
    Style& style = context.style;
    // A new colour drops the inherited fade and top colour. This has to happen before those keys
    // are read, or the statement's own would be lost.
    if (const auto color = arguments.Find("c")) {
        style.color = color->Vec3();
        style.fade = style.topColor = std::nullopt;
    }
    if (const auto color = arguments.Find("fade")) style.fade = color->Vec3();
    if (const auto color = arguments.Find("top")) style.topColor = color->Vec3();
    style.alpha = arguments.Number("alpha", style.alpha);
    style.vary = arguments.Number("vary", style.vary);
    style.bevel = arguments.Number("bevel", style.bevel);
    style.smooth = arguments.Number("smooth", style.smooth);
    // The bare flag reads as 1, so an angle of exactly one degree cannot be asked for.
    if (style.smooth == 1) style.smooth = kDefaultSmoothAngle;
    style.sides = arguments.Count("sides", style.sides, 0);
    style.solid = arguments.Number("solid", style.solid) != 0;
    style.material = arguments.Word("mat", style.material);
    // `Wood` becomes `Materials/Wood`. The slash keeps the prefix from being added again when the
    // style is next applied.
    if (style.material.find('/') == std::string::npos) style.material.insert(0, "Materials/");
}

void Interpreter::RunLoop(Arguments& arguments) {
    // The first argument is taken unevaluated, as it names the variable. Over a count of 3 the
    // items are 0, 1 and 2.
    const Statement::Argument* variable = arguments.Raw(0);
    const Value over = arguments.Need(1);
    Value::List items = over.IsList() ? over.Items() : Value::List();
    if (!over.IsList()) {
        for (int i = 0, count = arguments.Count(1, 0, 0); i < count; ++i) items.emplace_back(float(i));
    }
    for (size_t i = 0; i < items.size(); ++i) {
        const Environment::Scope scope(environment);
        environment.Set("index", float(i));
        environment.Set(variable->text, items[i]);
        RunBody(arguments.statement, context.frame);
    }
}

void Interpreter::RunModel(Arguments& arguments) {
    const std::string name = arguments.Word(0);
    const Environment::Scope scope(environment);
    Model outerModel = std::exchange(model, EmptyModel());
    // The landscape is copied, not emptied: the block sees the ground built so far, and what it
    // adds is undone at the end. The style carries over as well, but the frame and node start
    // afresh.
    const Landscape outerLandscape = landscape;
    const Context outer = std::exchange(context, {mat4(1), context.style, 0});
    model.occlusion = outerModel.occlusion;
    ApplyPlacement(arguments);
    ApplyStyle(arguments);
    RunBlock(arguments.statement.body);
    write(name, std::exchange(model, std::move(outerModel)));
    landscape = outerLandscape;
    context = outer;
}

void Interpreter::RunNode(Arguments& arguments) {
    // This refers into the node array, so it must not be used after the push_back below.
    const NodeTraits& inherited = model.nodes[size_t(context.node)].traits;
    ModelNode node;
    node.name = arguments.Word(0);
    node.parent = context.node;
    // The pose is relative to the model, not to the parent node.
    node.pose = Rigid(context.frame);
    node.cellSize = arguments.Number("cell", 0);
    node.traits = {.layer = arguments.Word("layer", inherited.layer),
                   .collider = arguments.Word("collider", ""),
                   .component = arguments.Word("with", ""),
                   .hidden = arguments.Flag("hidden"),
                   .inactive = arguments.Flag("inactive"),
                   .isStatic = arguments.Flag("static") || inherited.isStatic,
                   .castsShadows = !arguments.Flag("noshadow") && inherited.castsShadows};
    if (!std::set<std::string>{"", "box", "sphere", "mesh", "convex"}.contains(node.traits.collider)) {
        throw ScriptError("collider is one of box, sphere, mesh and convex");
    }
    // RunCopies puts the outer context back, so statements after this one build into the former
    // node again.
    context.node = int(model.nodes.size());
    model.nodes.push_back(std::move(node));
    RunBlock(arguments.statement.body);
}

void Interpreter::RunPart(Arguments& arguments, const Statement& definition) {
    // What the caller gives is worked out before any parameter hides one of the caller's variables.
    std::vector<std::pair<const Statement::Argument*, std::optional<Value>>> parameters;
    arguments.ShowAll();
    for (const Statement::Argument& parameter : definition.arguments) {
        if (parameter.key.empty()) continue;
        // The count of parameters so far is the position to look for, and a value given by
        // position wins over one given by key. Each key is hidden again so that the placement of
        // the next copy does not take it.
        const std::optional<Value> byPosition = arguments.Find(int(parameters.size()));
        parameters.emplace_back(&parameter, byPosition ? byPosition : arguments.Find(parameter.key));
        arguments.Hide(parameter.key);
    }
    // Defaults are worked out in order and can use earlier parameters: with w given as 2, a
    // default of w * 2 is 4. A fault in one is blamed on the definition.
    Blaming(definition, [&] {
        for (const auto& [parameter, given] : parameters) {
            environment.Set(parameter->key, given ? *given : parameter->Evaluate(environment));
        }
    });
    callers.push_back(&arguments.statement);
    try {
        RunBlock(definition.body);
    } catch (const CookError& error) {
        // Within one file the inner line is the useful one. For a part from another file the error
        // is wrapped, so that the calling line is blamed and the inner place stays in the text.
        if (definition.file == arguments.statement.file) throw;
        throw ScriptError(fmt::format("in {}: {}", arguments.statement.command, error.what()));
    }
    callers.pop_back();
}

void Interpreter::RunChildren() {
    if (callers.empty()) throw ScriptError("children belongs inside a def");
    const Statement* caller = callers.back();
    // The caller is taken off while its body runs, so that a `children` in that body means the
    // part around it and not this one again.
    callers.pop_back();
    RunBlock(caller->body);
    callers.push_back(caller);
}

void Interpreter::RunFile(Arguments& arguments) {
    std::map<std::string, Value> given;
    for (const Statement::Argument& argument : arguments.statement.arguments) {
        // Modifiers act on the placement and style of the whole file, so a `param` with such a
        // name cannot be set from here.
        if (!argument.key.empty() && !kModifiers.contains(argument.key))
            given[argument.key] = arguments.Need(argument.key);
    }
    const std::string name = arguments.Word(0);
    const OcclusionSettings occlusion = model.occlusion;
    const auto outerParts = parts;
    // The swap keeps the outer file's unclaimed values in `given` while this file runs. After the
    // second swap `given` holds what no `param` here claimed.
    std::swap(given, fileParameters);
    ++borrowedDepth;
    RunBlock(Load(name));
    --borrowedDepth;
    std::swap(given, fileParameters);
    parts = outerParts;
    model.occlusion = occlusion;
    if (!given.empty()) throw ScriptError(fmt::format("{} has no param '{}'", name, given.begin()->first));
}

const std::vector<Statement>& Interpreter::Load(const std::string& name) {
    // Each file is parsed once. Its entry must stay in place, as parts point into it; a map leaves
    // entries where they are when others are added.
    if (const auto found = files.find(name); found != files.end()) return found->second;
    const std::optional<SourceFile> source = read(name + ".model");
    if (!source) throw ScriptError(fmt::format("there is no {}.model", name));
    return files[name] = ParseScript(*source);
}

}  // namespace palisk::cook
