#pragma once

#include "cook/model/Finish.h"
#include "cook/model/Landscape.h"
#include "cook/model/Script.h"

namespace palisk::cook {

/// Runs a model recipe (docs/assets.md describes the language). It owns the structure: variables, parts, loops, nodes
/// and the modifiers that every statement takes. Shapes and landscape come from the command tables.
class Interpreter {
public:
    /// Where and how the current statement builds.
    struct Context {
        glm::mat4 frame{1};
        Style style;
        int node = 0;
    };

    using Command = std::function<void(Interpreter&, Arguments&)>;
    using Commands = std::map<std::string, Command, std::less<>>;
    using Reader = std::function<std::optional<SourceFile>(const std::string& file)>;
    /// Takes each finished model; the name is empty for the one that the file builds outside `model` blocks.
    using Writer = std::function<void(const std::string& name, Model model)>;

    Interpreter(Reader reader, Writer writer);

    /// Throws a CookError at the first fault.
    void Run(const SourceFile& source);

    /// Adds a shape, given in the current frame, to the current node.
    void Emit(Shape shape);
    /// Runs a statement's body in a scope of its own, in `frame`.
    void RunBody(const Statement& statement, const glm::mat4& frame);
    /// Runs `action`, giving a ScriptError the statement's file and line.
    static void Blaming(const Statement& statement, const std::function<void()>& action);

    Environment environment;
    Context context;
    Landscape landscape;

private:
    void RunBlock(const std::vector<Statement>& block);
    void RunStatement(const Statement& statement);
    bool RunDeclaration(Arguments& arguments);
    void RunCopies(Arguments& arguments, const Command& command);
    void RunPlaced(Arguments& arguments, const Command& command);
    void ApplyPlacement(Arguments& arguments);
    void ApplyStyle(Arguments& arguments);

    void RunLoop(Arguments& arguments);
    void RunModel(Arguments& arguments);
    void RunNode(Arguments& arguments);
    void RunPart(Arguments& arguments, const Statement& definition);
    void RunFile(Arguments& arguments);
    void RunChildren();
    const std::vector<Statement>& Load(const std::string& name);

    Reader read;
    Writer write;
    Commands commands;
    Model model;
    std::map<std::string, std::vector<Statement>> files;
    std::map<std::string, const Statement*> parts;
    std::map<uint64_t, uint64_t> visits;  // by statement seed: each visit rolls other dice
    std::vector<const Statement*> callers;
    std::map<std::string, Value> fileParameters;  // given to the `use` in progress and not yet claimed by a `param`
    int borrowedDepth = 0;                        // files being imported or used
    int depth = 0;
    bool branchTaken = false;
};

void AddShapeCommands(Interpreter::Commands& commands);
void AddLandscapeCommands(Interpreter::Commands& commands);

/// Turns +z to `forward`, with +y as near to `up` as that allows.
glm::mat4 Facing(glm::vec3 forward, glm::vec3 up = {0, 1, 0});

}  // namespace palisk::cook
