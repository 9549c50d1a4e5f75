/*
 * Turns scene and template JSON into game objects that are still under construction. SceneBuilder
 * walks a document, creates objects and reads their components, collecting ids and references on
 * the way; the references are bound in a second step, when the objects they name exist. Faults
 * travel as SceneError, and the scene and template entry points catch them and destroy what was
 * made. install() gives the scene manager its prepare, build and discard steps, where a scene
 * whose data already passed a whole build may leave its trailing switched-off roots to be finished
 * later.
 */
#include "platform/data/scene_loader.h"

#include "platform/audio/audio_clips.h"
#include "platform/core/text_file.h"
#include "platform/core/log.h"
#include "platform/core/tags_layers.h"
#include "platform/system/app_paths.h"
#include "platform/data/field_reader.h"
#include "platform/data/scene_check_stamp.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <unordered_map>

namespace {

std::string g_dataRoot;
// Holds the latest failure of a scene or template build. A later success does not clear it, so it
// means something only after a call that failed.
std::string g_lastError;
std::string g_extraTemplates;
// Parsed templates by name, not by path, so the cache must be emptied whenever the folders that
// names are looked up in change. The shared pointer lets a build go on using a document that has
// been dropped from the cache.
std::unordered_map<std::string, std::shared_ptr<const Json>> g_templates;

const std::set<std::string> kObjectKeys{"id", "name", "tag", "layer", "active", "position", "rotation", "scale",
                                        "components", "children", "template", "overrides", "comment"};

// Made by the loader's prepare step and handed to its build step. Deferred builds keep pointers
// into doc, so they hold a shared pointer to this struct and doc must not change after that.
// Without a persistent data folder, checkKey and stamp stay empty.
struct PreparedScene {
    std::string name;
    std::string file;
    Json doc;
    std::string checkKey;  // SceneCheckStamp's key when the file was read
    std::string stamp;     // the scene's stamp then
};

using IdTable = std::unordered_map<std::string, Ref<GameObject>>;

// Turns each kind of failure, whether opening, reading or parsing, into a SceneError, so callers
// have one type to catch.
Json parseFile(const std::string& path)
{
    const TextFile file = readTextFile(path);
    if (!file.opened) throw SceneError(path + ": cannot open the file");
    if (!file.ok) throw SceneError(file.error);
    try {
        return Json::parse(file.text);
    } catch (const Json::exception& e) {  // a syntax error, or a number too big for a double
        throw SceneError(path + ": not valid JSON: " + e.what());
    }
}

}  // namespace

// Builds one file's objects under construction; throws SceneError on the first fault.
class SceneBuilder {
public:
    // The file name is only for messages; the builder never opens it itself.
    explicit SceneBuilder(const std::string& file) : r_(file) {}

    // Objects in order of creation, so a parent comes before its children, and objects made by
    // templates are included. After a fault it holds what was built so far, which the caller must
    // discard.
    std::vector<GameObject*> created;

    // Set when the data passed a whole build before: switched-off top-level
    // objects then get only their own settings now, the rest when first switched on.
    std::shared_ptr<const PreparedScene> deferFrom;

    void buildScene(const Json& doc)
    {
        if (!doc.is_object()) r_.fail("expected a scene object with \"objects\"");
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "objects" && it.key() != "comment") {
                FieldReader::Scope s(r_, it.key());
                r_.fail("unknown scene key \"" + it.key() + "\"");
            }
        const auto objects = doc.find("objects");
        if (objects == doc.end() || !objects->is_array()) r_.fail("expected \"objects\": [ ... ]");
        FieldReader::Scope s(r_, "objects");
        // Only the switched-off roots at the end of the file wait: built when
        // switched on, their objects then come after the rest, as in a whole build.
        std::size_t firstWaiting = objects->size();
        // Counts back from the end and stops at the first object that cannot wait. With five roots
        // where only the second, fourth and fifth can wait, firstWaiting ends at 3: the last two
        // wait, and the second is built now because the third stops the count.
        if (deferFrom)
            while (firstWaiting > 0 && canWait((*objects)[firstWaiting - 1])) --firstWaiting;
        for (std::size_t i = 0; i < objects->size(); ++i) {
            FieldReader::Scope si(r_, std::to_string(i));
            if (i >= firstWaiting) {
                wait((*objects)[i]);
                continue;
            }
            buildObject((*objects)[i], nullptr, "");
        }
        // Comes after the whole loop because an object may refer to one further down the file. A
        // reference to something inside a waiting root finds nothing here and throws, which makes
        // the loader build the scene whole.
        resolveReferences();
        if (!waiting_.empty()) leaveWaiting();
    }

    // The rest of a waiting root, as the whole build would have made it.
    void buildRest(const Json& j, GameObject& root, const std::string& path, const IdTable& known)
    {
        // Brings in the ids of the first build, so references out of this root can be found. An
        // entry whose Ref is empty by now is left out, and a reference to it is then reported as
        // dangling.
        for (const auto& entry : known)
            if (GameObject* o = entry.second.get()) ids_.emplace(entry.first, o);
        // The path starts where the waiting root stood in the file, so messages read as they would
        // in a whole build.
        r_.path_ = path;
        r_.idScope.clear();
        try {
            // The root already has its id, name, tag, transform and other settings from wait();
            // registering its id again would fail as a duplicate.
            if (auto c = j.find("components"); c != j.end()) buildComponents(*c, &root);
            if (auto c = j.find("children"); c != j.end()) buildChildren(*c, &root, "");
            resolveReferences();
        } catch (const SceneError& e) {
            // The fault stops here instead of reaching the engine. Objects built before it stay in
            // created and are still handed over.
            Log::error(e.what());
        }
    }

    GameObject* buildTemplateInstance(const std::string& name, Transform* parent)
    {
        // The prefix is fresh for each instance, so ids inside the template are registered as
        // \"#5/door\", for example, and apart from those of other instances.
        GameObject* root = instanceOf(name, parent, "#" + std::to_string(++instanceCounter_) + "/");
        resolveReferences();
        return root;
    }

private:
    FieldReader r_;
    // Full id to object, with the prefixes of the template instances around it: \"hinge\" inside
    // the instance \"gate\" is stored as \"gate/hinge\".
    std::unordered_map<std::string, GameObject*> ids_;

    // json points into the document owned by deferFrom, so buildScene() must be given that same
    // document whenever deferFrom is set.
    struct Waiting {
        GameObject* root;
        const Json* json;
        std::string path;
    };
    std::vector<Waiting> waiting_;

    static bool canWait(const Json& j)
    {
        // A template instance cannot wait, since its components and children come from another
        // file and not from this JSON.
        if (!j.is_object() || j.contains("template")) return false;
        const auto active = j.find("active");
        // An object without \"active\" counts as switched on. A value that is not a boolean also
        // returns false, so the normal build reads it and reports it.
        if (active == j.end() || !active->is_boolean() || active->get<bool>()) return false;
        // With neither key there is nothing to put off. Such an object is built at once and, like
        // others that cannot wait, ends the run of waiting roots.
        return j.contains("components") || j.contains("children");
    }

    void wait(const Json& j)
    {
        // The same opening steps as buildObject() for a plain object, up to but not including its
        // components. A name that is not a string is passed over here and reported by
        // applyObjectSettings().
        std::string name = "GameObject";
        if (auto it = j.find("name"); it != j.end() && it->is_string()) name = it->get<std::string>();
        GameObject* o = Engine::get().createObjectUnderConstruction(name, nullptr);
        created.push_back(o);
        // The id is registered now, so objects built in this pass can refer to the waiting root
        // itself.
        registerId(j, o, "");
        applyObjectSettings(j, o);
        waiting_.push_back({o, &j, r_.path_});
    }

    // The ids a waiting object's own data names (template instances as prefixes) and the references it writes.
    static void scanWaiting(const Json& j, std::set<std::string>& ids, std::vector<std::string>& refs)
    {
        if (!j.is_object()) return;
        // Ids are taken as written, with no prefix: a waiting root and its children belong to the
        // scene, where the scope is empty.
        if (auto id = j.find("id"); id != j.end() && id->is_string()) ids.insert(id->get<std::string>());
        for (const char* key : {"components", "overrides"})
            if (auto it = j.find(key); it != j.end()) scanRefs(*it, refs);
        if (auto c = j.find("children"); c != j.end() && c->is_array())
            for (const Json& child : *c) scanWaiting(child, ids, refs);
    }

    static void scanRefs(const Json& j, std::vector<std::string>& refs)
    {
        if (j.is_object()) {
            // Any object holding a string \"ref\" counts, at whatever depth, because field types
            // are not looked at here. One too many only leads to a whole build.
            if (auto r = j.find("ref"); r != j.end() && r->is_string()) refs.push_back(r->get<std::string>());
            for (const auto& entry : j.items()) scanRefs(entry.value(), refs);
        } else if (j.is_array()) {
            for (const Json& e : j) scanRefs(e, refs);
        }
    }

    // A waiting root may wait only if what it refers to is built now or is its
    // own: one naming another waiting root, or its insides, is built with the rest.
    void leaveWaiting()
    {
        // Waiting roots are already in ids_, so finding an id there does not prove that its object
        // is complete. This set tells the two apart.
        std::set<const GameObject*> unbuilt;
        for (const Waiting& w : waiting_) unbuilt.insert(w.root);
        for (const Waiting& w : waiting_) {
            std::set<std::string> own;
            std::vector<std::string> refs;
            scanWaiting(*w.json, own, refs);
            for (std::string id : refs) {
                // A leading slash means a search from the scene, and the keys of ids_ are stored
                // without it.
                if (!id.empty() && id[0] == '/') id.erase(0, 1);
                if (own.count(id)) continue;
                if (auto it = ids_.find(id); it != ids_.end() && !unbuilt.count(it->second)) continue;
                const auto slash = id.find('/');
                // Ids inside a template are not known until it is built, so the first part
                // decides: \"gate/hinge\" is accepted when this root's own data has the id
                // \"gate\".
                if (slash != std::string::npos && own.count(id.substr(0, slash))) continue;
                // Ends the deferred attempt. buildDocument() discards its objects without logging,
                // and the loader then builds the whole scene.
                throw SceneError(r_.file_ + ": " + w.path + ": refers outside what is built with it");
            }
        }
        // One table shared by the callbacks of the waiting roots. It holds Refs instead of bare
        // pointers because buildRest() runs later and has to check that each object is still
        // there.
        auto known = std::make_shared<IdTable>();
        for (const auto& entry : ids_) known->emplace(entry.first, Ref<GameObject>(entry.second));
        for (const Waiting& w : waiting_) {
            const Json* json = w.json;
            const std::string path = w.path;
            // Capturing prepared keeps the document that json points into alive until the callback
            // is gone. This builder ends with buildDocument(), so the callback captures nothing of
            // it and makes a new builder.
            Engine::get().deferBuild(*w.root, [prepared = deferFrom, json, path, known](GameObject& root, std::vector<GameObject*>& made) {
                SceneBuilder rest(prepared->file);
                rest.buildRest(*json, root, path, *known);
                made = std::move(rest.created);
            });
        }
    }
    // Template instances being built inside one another. Neither this nor nesting_ is put back
    // when an exception passes through, so a builder is not used again after a fault.
    int depth_ = 0;
    int nesting_ = 0;  // children levels below the file's top objects, templates included
    // Shared by all builders: a deferred build takes over ids such as \"#3/door\" from the first
    // one, and a counter that started again could produce the same prefix and a false duplicate.
    static inline int instanceCounter_ = 0;

    GameObject* instanceOf(const std::string& name, Transform* parent, const std::string& scope)
    {
        // Sixteen levels are accepted and the seventeenth fails, so a template that places itself
        // ends in an error instead of endless recursion.
        if (++depth_ > 16) r_.fail("templates nest too deep (a template that contains itself?)");
        std::string file = SceneLoader::dataPath("templates/" + name + ".json");
        // The data root comes first; the extra folder is tried only for a name that has no file
        // there.
        if (!g_extraTemplates.empty() && !std::filesystem::exists(file)) file = g_extraTemplates + "/" + name + ".json";
        std::shared_ptr<const Json> tpl;
        // The path above is worked out even when the template is cached, because messages from
        // inside it need the file name.
        if (auto it = g_templates.find(name); it != g_templates.end()) {
            tpl = it->second;
        } else {
            try {
                tpl = std::make_shared<const Json>(parseFile(file));
            } catch (const SceneError& e) {
                // Thrown again through the reader, so the message names the place that asked for
                // the template as well as the fault in it.
                r_.fail(std::string("template \"") + name + "\": " + e.what());
            }
            g_templates[name] = tpl;
        }
        // Messages inside the template name the template's file.
        const std::string savedFile = r_.file_, savedPath = r_.path_, savedScope = r_.idScope;
        r_.file_ = file;
        r_.path_.clear();
        GameObject* root = buildObject(*tpl, parent, scope);
        r_.file_ = savedFile;
        r_.path_ = savedPath;
        r_.idScope = savedScope;
        --depth_;
        return root;
    }

    void registerId(const Json& j, GameObject* o, const std::string& scope)
    {
        auto it = j.find("id");
        if (it == j.end()) return;
        FieldReader::Scope s(r_, "id");
        if (!it->is_string() || it->get<std::string>().empty()) r_.fail("expected a non-empty id string");
        // The prefix lets one template be placed many times: \"hinge\" becomes \"gate1/hinge\" and
        // \"gate2/hinge\". Only a repeat of the same full id is a duplicate.
        const std::string id = scope + it->get<std::string>();
        if (!ids_.emplace(id, o).second) r_.fail("duplicate id \"" + it->get<std::string>() + "\"");
    }

    void applyObjectSettings(const Json& j, GameObject* o)
    {
        // Each setting is applied only when its key is there, so the same code serves new objects,
        // template instances and overrides: what is not written keeps the value the object already
        // has.
        if (auto it = j.find("name"); it != j.end()) {
            FieldReader::Scope s(r_, "name");
            readField(*it, o->name, r_);
        }
        if (auto it = j.find("tag"); it != j.end()) {
            FieldReader::Scope s(r_, "tag");
            std::string tag;
            readField(*it, tag, r_);
            // Tags and layers must already be loaded from the project settings, which install()
            // does before it sets up the loader.
            if (!TagsAndLayers::isTag(tag)) r_.fail("unknown tag \"" + tag + "\" (not in settings/project.json)");
            o->setTag(tag);
        }
        if (auto it = j.find("layer"); it != j.end()) {
            FieldReader::Scope s(r_, "layer");
            std::string layer;
            readField(*it, layer, r_);
            const int n = TagsAndLayers::layer(layer);
            if (n < 0) r_.fail("unknown layer \"" + layer + "\" (not in settings/project.json)");
            o->setLayer(n);
        }
        if (auto it = j.find("active"); it != j.end()) {
            FieldReader::Scope s(r_, "active");
            bool active = true;
            readField(*it, active, r_);
            o->setActive(active);
        }
        Transform& t = o->transform();
        if (auto it = j.find("position"); it != j.end()) {
            FieldReader::Scope s(r_, "position");
            Vec3 p;
            readField(*it, p, r_);
            t.setLocalPosition(p);
        }
        if (auto it = j.find("rotation"); it != j.end()) {
            FieldReader::Scope s(r_, "rotation");
            Quat q;
            readField(*it, q, r_);
            t.setLocalRotation(q);
        }
        if (auto it = j.find("scale"); it != j.end()) {
            FieldReader::Scope s(r_, "scale");
            Vec3 sc;
            readField(*it, sc, r_);
            t.setLocalScale(sc);
        }
    }

    void readComponentFields(Component& c, const Json& fields, bool allowType)
    {
        const TypeInfo& info = *c.typeInfo();
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            const std::string& key = it.key();
            // \"type\" is skipped only in a component's own entry. In an override it is looked up
            // like any other field name.
            if ((allowType && key == "type") || key == "comment") continue;
            FieldReader::Scope s(r_, key);
            // Handled here for every component, so a type need not list it among its fields.
            if (key == "enabled") {
                bool on = true;
                readField(*it, on, r_);
                c.setEnabled(on);
                continue;
            }
            const FieldBinding* binding = info.field(key);
            if (!binding) r_.fail("unknown field \"" + key + "\" of " + info.name);
            // Must come before the read, so that references added by the field are tied to it and
            // an override can replace them.
            r_.beginField(&c, key);
            binding->read(c, *it, r_);
        }
    }

    void buildComponents(const Json& list, GameObject* o)
    {
        FieldReader::Scope s(r_, "components");
        if (!list.is_array()) r_.fail("expected an array of components");
        for (std::size_t i = 0; i < list.size(); ++i) {
            FieldReader::Scope si(r_, std::to_string(i));
            const Json& cj = list[i];
            if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
                r_.fail("expected a component {\"type\": \"<Name>\", ...}");
            const std::string typeName = cj["type"].get<std::string>();
            const TypeInfo* info = TypeRegistry::find(typeName);
            // A registered type without a create function cannot be made from data, so it is
            // reported as unknown too.
            if (!info || !info->create) {
                FieldReader::Scope st(r_, "type");
                r_.fail("unknown component type \"" + typeName + "\"");
            }
            // The component is attached first and its fields are read in place, because references
            // keep the address of a field until they are bound.
            Component* c = o->addComponent(info->create());
            readComponentFields(*c, cj, true);
        }
    }

    void buildChildren(const Json& list, GameObject* o, const std::string& scope)
    {
        FieldReader::Scope s(r_, "children");
        if (!list.is_array()) r_.fail("expected an array of child objects");
        // Building, moving and destroying a hierarchy recurse once a level.
        if (++nesting_ > SceneLoader::kMaxObjectNesting)
            r_.fail("objects nest deeper than " + std::to_string(SceneLoader::kMaxObjectNesting) + " levels");
        for (std::size_t i = 0; i < list.size(); ++i) {
            FieldReader::Scope si(r_, std::to_string(i));
            buildObject(list[i], &o->transform(), scope);
        }
        --nesting_;
    }

    void applyOverrides(const Json& overrides, GameObject* root)
    {
        FieldReader::Scope s(r_, "overrides");
        if (!overrides.is_object()) r_.fail("expected {\"<child path>/<Component>\": {fields}}");
        for (auto it = overrides.begin(); it != overrides.end(); ++it) {
            FieldReader::Scope sk(r_, it.key());
            const std::string& key = it.key();
            // The last slash separates the component: \"body/turret/Light\" means Light on the
            // child \"body/turret\", while \"Light\" alone means the template's root.
            const auto slash = key.rfind('/');
            const std::string childPath = slash == std::string::npos ? "" : key.substr(0, slash);
            const std::string typeName = slash == std::string::npos ? key : key.substr(slash + 1);
            Transform* target = childPath.empty() ? &root->transform() : root->transform().find(childPath);
            if (!target) r_.fail("the template has no child \"" + childPath + "\"");
            if (!it->is_object()) r_.fail("expected an object of fields");
            if (typeName == "GameObject") {
                // Only plain settings may change. The structure is already built and the ids are
                // registered by now, so those keys are refused instead of being ignored.
                for (auto f = it->begin(); f != it->end(); ++f)
                    if (!kObjectKeys.contains(f.key()) || f.key() == "components" || f.key() == "children" ||
                        f.key() == "template" || f.key() == "overrides" || f.key() == "id") {
                        FieldReader::Scope sf(r_, f.key());
                        r_.fail("cannot override \"" + f.key() + "\" of an object");
                    }
                applyObjectSettings(*it, &target->gameObject());
                continue;
            }
            Component* found = nullptr;
            // The first component whose type name matches is used; further ones of the same type
            // on that object cannot be reached by an override.
            for (const auto& c : target->gameObject().components())
                if (c->typeInfo() && c->typeInfo()->name == typeName) {
                    found = c.get();
                    break;
                }
            if (!found) r_.fail("object \"" + target->gameObject().name + "\" has no component " + typeName);
            // A second read over the template's values: fields that are not named keep them, and
            // references of a field that is named are replaced through beginField().
            readComponentFields(*found, *it, false);
        }
    }

    GameObject* buildObject(const Json& j, Transform* parent, const std::string& scope)
    {
        if (!j.is_object()) r_.fail("expected an object");
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!kObjectKeys.contains(it.key())) {
                FieldReader::Scope s(r_, it.key());
                r_.fail("unknown object key \"" + it.key() + "\"");
            }
        // References read from here on remember this scope, and lookup() starts its search from
        // it.
        r_.idScope = scope;
        if (auto tpl = j.find("template"); tpl != j.end()) {
            if (j.contains("components")) r_.fail("a template instance adds components through its template only");
            std::string name;
            {
                FieldReader::Scope s(r_, "template");
                readField(*tpl, name, r_);
            }
            // Ids inside the instance get its id as prefix: \"lamp\" placed within \"gate/\" gives
            // \"gate/lamp/\". An instance without an id gets a numbered prefix, so its insides
            // still do not clash with another instance.
            std::string innerScope;
            if (auto id = j.find("id"); id != j.end() && id->is_string()) innerScope = scope + id->get<std::string>() + "/";
            else innerScope = scope + "#" + std::to_string(++instanceCounter_) + "/";
            GameObject* root = instanceOf(name, parent, innerScope);
            r_.idScope = scope;
            // Registered in the outer scope, so the scene can name the root \"gate\" even if the
            // template also gives it an id of its own, stored under \"gate/\".
            registerId(j, root, scope);
            // Runs after the template is built, so settings written at the instance win over the
            // template's; the overrides then win over both.
            applyObjectSettings(j, root);
            if (auto o = j.find("overrides"); o != j.end()) {
                r_.idScope = scope;  // references written in the scene resolve in the scene
                applyOverrides(*o, root);
            }
            // Children written at the instance belong to the outer file, so they get the outer
            // scope and not innerScope.
            if (auto c = j.find("children"); c != j.end()) buildChildren(*c, root, scope);
            return root;
        }
        if (j.contains("overrides")) r_.fail("\"overrides\" only go with a \"template\"");
        std::string name = "GameObject";
        if (auto it = j.find("name"); it != j.end() && it->is_string()) name = it->get<std::string>();
        GameObject* o = Engine::get().createObjectUnderConstruction(name, parent);
        created.push_back(o);
        registerId(j, o, scope);
        // Settings come before components and children, the same order wait() and buildRest() keep
        // when the work is split.
        applyObjectSettings(j, o);
        if (auto c = j.find("components"); c != j.end()) buildComponents(*c, o);
        if (auto c = j.find("children"); c != j.end()) buildChildren(*c, o, scope);
        return o;
    }

    GameObject* lookup(const std::string& id, const std::string& scope) const
    {
        // A leading slash skips the scopes around the reference and looks for the full id only.
        if (!id.empty() && id[0] == '/') {
            auto it = ids_.find(id.substr(1));
            return it == ids_.end() ? nullptr : it->second;
        }
        // Innermost template instance first, then outwards to the scene.
        std::string s = scope;
        while (true) {
            if (auto it = ids_.find(s + id); it != ids_.end()) return it->second;
            if (s.empty()) return nullptr;
            // Drops the last prefix. For \"bulb\" in scope \"gate/lamp/\" the tries are
            // \"gate/lamp/bulb\", \"gate/bulb\" and \"bulb\"; when the empty scope finds nothing
            // either, the result is null.
            s.pop_back();
            const auto slash = s.rfind('/');
            s = slash == std::string::npos ? "" : s.substr(0, slash + 1);
        }
    }

    void resolveReferences()
    {
        for (const auto& ref : r_.references()) {
            GameObject* target = lookup(ref.id, ref.scope);
            // Uses the place saved with the reference, since the reader's path has moved on by
            // now.
            if (!target) throw SceneError(ref.where + ": dangling reference to \"" + ref.id + "\"");
            std::string error;
            // Writes straight into the field that asked, so components and array elements must not
            // have moved since they were read. It returns false when the target lacks the wanted
            // component.
            if (!ref.bind(target, error)) throw SceneError(ref.where + ": " + error);
        }
        // The bind functions hold addresses of fields, so they are dropped once used and not run a
        // second time.
        r_.clearReferences();
    }
};

const std::string& SceneLoader::dataRoot()
{
    // Worked out on first use and then kept: a non-empty environment variable wins over the
    // built-in folder, and changing it later has no effect.
    if (g_dataRoot.empty()) {
        const char* env = std::getenv("LONGSHOT_DATA_DIR");
        g_dataRoot = env && *env ? env : LONGSHOT_DATA_DIR;
    }
    return g_dataRoot;
}

void SceneLoader::setDataRoot(const std::string& root)
{
    g_dataRoot = root;
    // Cached templates came from the old root, and the same names may mean other files now.
    g_templates.clear();
}

const std::string& SceneLoader::lastError() { return g_lastError; }
void SceneLoader::clearTemplateCache() { g_templates.clear(); }

void SceneLoader::setExtraTemplateFolder(const std::string& folder)
{
    g_extraTemplates = folder;
    // A name may now be found in another folder, so templates read so far are dropped.
    g_templates.clear();
}

// Goes from newest to oldest: children stand after their root in the list, so their transforms are
// looked at before destroying the root takes them away.
static void discard(std::vector<GameObject*>& created)
{
    // Roots only: children go with them.
    for (auto it = created.rbegin(); it != created.rend(); ++it)
        if (!(*it)->transform().parent()) Engine::get().destroyImmediate(*it);
    created.clear();
}

// With `deferFrom`, switched-off roots wait for their first activation; a
// fault then only says to build whole (which reports it), so it is not logged.
static bool buildDocument(const Json& doc, const std::string& file, std::vector<GameObject*>& created,
                          std::shared_ptr<const PreparedScene> deferFrom = nullptr)
{
    SceneBuilder builder(file);
    // Taken before the move below, which leaves deferFrom empty.
    const bool quiet = deferFrom != nullptr;
    builder.deferFrom = std::move(deferFrom);
    try {
        builder.buildScene(doc);
    } catch (const SceneError& e) {
        if (!quiet) {
            g_lastError = e.what();
            Log::error(g_lastError);
        }
        discard(builder.created);
        return false;
    }
    // The caller's list is replaced only on success; after a fault it is as it was.
    created = std::move(builder.created);
    return true;
}

bool SceneLoader::build(const std::string& jsonText, const std::string& fileName, std::vector<GameObject*>& created)
{
    Json doc;
    try {
        doc = Json::parse(jsonText);
    } catch (const Json::exception& e) {  // a syntax error, or a number too big for a double
        g_lastError = fileName + ": not valid JSON: " + e.what();
        Log::error(g_lastError);
        return false;
    }
    // No prepared scene is passed, so nothing waits and faults are logged.
    return buildDocument(doc, fileName, created);
}

// A template's objects built with their data but not yet alive; null (logged,
// nothing left behind) when the template is missing or broken.
static GameObject* buildUnborn(SceneBuilder& builder, const std::string& templateName, Transform* parent)
{
    try {
        return builder.buildTemplateInstance(templateName, parent);
    } catch (const SceneError& e) {
        g_lastError = e.what();
        Log::error(g_lastError);
        discard(builder.created);
        return nullptr;
    }
}

GameObject* SceneLoader::instantiate(const std::string& templateName, const Vec3& position, const Quat& rotation,
                                     Transform* parent)
{
    // This name appears in messages raised before the template's own file is entered, such as the
    // one for a missing template.
    SceneBuilder builder(dataPath("templates/" + templateName + ".json"));
    GameObject* root = buildUnborn(builder, templateName, parent);
    if (!root) return nullptr;
    // Replaces the position and rotation from the template, and does so before the objects come to
    // life, so they do not start in the template's own place.
    root->transform().setPosition(position);
    root->transform().setRotation(rotation);
    Engine::get().bringToLife(builder.created);
    return root;
}

bool SceneLoader::inspect(const std::string& templateName, const std::function<void(const GameObject& root)>& look)
{
    SceneBuilder builder(dataPath("templates/" + templateName + ".json"));
    GameObject* root = buildUnborn(builder, templateName, nullptr);
    if (!root) return false;
    // The root lives only for this call and is never brought to life, so look must not keep a
    // pointer to it.
    look(*root);
    discard(builder.created);
    return true;
}

// The sounds a scene and the templates it places name, synthesised ahead so
// the first shot of a mission does not stall on its clip.
static void collectSoundNames(const Json& j, const std::set<std::string>& known, std::set<std::string>& found,
                              std::set<std::string>& templatesSeen)
{
    if (j.is_string()) {
        const auto& text = j.get_ref<const std::string&>();
        // Any string equal to a known sound name counts, whatever key it stands under. A chance
        // match costs one extra clip.
        if (known.count(text)) found.insert(text);
    } else if (j.is_array()) {
        for (const Json& e : j) collectSoundNames(e, known, found, templatesSeen);
    } else if (j.is_object()) {
        // The insert succeeds only the first time a name is met, so each template is read once and
        // one that contains itself does not recurse forever.
        if (auto t = j.find("template"); t != j.end() && t->is_string() && templatesSeen.insert(t->get<std::string>()).second) {
            const std::string file = SceneLoader::dataPath("templates/" + t->get<std::string>() + ".json");
            try {
                collectSoundNames(parseFile(file), known, found, templatesSeen);
            } catch (const SceneError&) {
                // The build stage reports a broken template with its path.
            }
        }
        for (const auto& [key, value] : j.items()) collectSoundNames(value, known, found, templatesSeen);
    }
}

static void warmSounds(const Json& doc)
{
    std::set<std::string> known;
    std::error_code ec;
    // The sound's name is the file name without its extension: \"shot.json\" gives \"shot\". A
    // missing folder only sets ec and leaves no names to match.
    for (const auto& entry : std::filesystem::directory_iterator(SceneLoader::dataPath("sounds"), ec))
        if (entry.path().extension() == ".json") known.insert(entry.path().stem().string());
    std::set<std::string> found, templatesSeen;
    collectSoundNames(doc, known, found, templatesSeen);
    // Called for its effect of getting the clip ready; the result is not needed here.
    for (const std::string& name : found) AudioClips::find(name);
}

bool SceneLoader::install(Engine& engine)
{
    bool ok = true;
    const std::string project = dataPath("settings/project.json");
    // A missing project file is no error, but one that fails to load makes install() return false.
    if (std::filesystem::exists(project)) ok = TagsAndLayers::load(project) && ok;

    const std::string buildFile = dataPath("scenes/build.json");
    if (std::filesystem::exists(buildFile)) {
        try {
            Json doc = parseFile(buildFile);
            if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array())
                throw SceneError(buildFile + ": /scenes: expected an array of scene names");
            std::vector<std::string> names;
            for (std::size_t i = 0; i < doc["scenes"].size(); ++i) {
                if (!doc["scenes"][i].is_string())
                    throw SceneError(buildFile + ": /scenes/" + std::to_string(i) + ": expected a scene name");
                names.push_back(doc["scenes"][i].get<std::string>());
            }
            // Set before the aliases are read, so a fault in those still leaves the build list in
            // place.
            engine.scenes().setBuildList(std::move(names));
            if (auto a = doc.find("aliases"); a != doc.end()) {
                if (!a->is_object()) throw SceneError(buildFile + ": /aliases: expected an object of other spellings");
                std::vector<std::pair<std::string, std::string>> aliases;
                for (const auto& [alias, scene] : a->items()) {
                    if (!scene.is_string())
                        throw SceneError(buildFile + ": /aliases/" + alias + ": expected a scene name");
                    aliases.emplace_back(alias, scene.get<std::string>());
                }
                engine.scenes().setAliases(std::move(aliases));
            }
        } catch (const SceneError& e) {
            // Setup goes on after a broken build list: the loader below is still installed, and
            // only the return value tells of the fault.
            Log::error(e.what());
            ok = false;
        }
    }

    SceneManager::Loader loader;
    loader.prepare = [](const std::string& name) -> std::shared_ptr<void> {
        auto prepared = std::make_shared<PreparedScene>();
        prepared->name = name;
        prepared->file = dataPath("scenes/" + name + ".json");
        try {
            prepared->doc = parseFile(prepared->file);
        } catch (const SceneError& e) {
            g_lastError = e.what();
            Log::error(g_lastError);
            // Null tells the scene manager that nothing could be prepared; the reason is logged
            // and kept in g_lastError.
            return nullptr;
        }
        if (!AppPaths::persistentDataPath().empty()) {
            prepared->checkKey = SceneCheckStamp::key(prepared->file);
            prepared->stamp = SceneCheckStamp::read(name);
        }
        return prepared;
    };
    loader.build = [](const std::shared_ptr<void>& p, std::vector<GameObject*>& created) {
        auto prepared = std::static_pointer_cast<const PreparedScene>(p);
        const std::string& key = prepared->checkKey;
        // With K as the key: an empty or outdated stamp builds whole and writes K; the stamp K
        // tries to leave parts waiting and, if that fails, builds whole and writes \"K whole\";
        // the stamp \"K whole\" builds whole at once and writes nothing.
        const bool checked = !key.empty() && prepared->stamp == key;
        // A failed attempt has already discarded its objects, so the whole build below starts with
        // nothing left over.
        if (checked && buildDocument(prepared->doc, prepared->file, created, prepared)) return true;
        if (!buildDocument(prepared->doc, prepared->file, created)) return false;
        // Built whole without a fault: the next load of this same data may leave
        // parts waiting, or, when they could not wait, builds whole at once.
        if (!key.empty() && prepared->stamp != key + " whole")
            SceneCheckStamp::write(prepared->name, checked ? key + " whole" : key);
        return true;
    };
    loader.discard = [](std::vector<GameObject*>& created) { discard(created); };
    engine.scenes().setLoader(std::move(loader));
    engine.scenes().addPreloadStage({"sounds", [](const std::shared_ptr<void>& p) {
                                         // The cast relies on prepare having made this pointer
                                         // from a PreparedScene, as the type is lost in between.
                                         warmSounds(static_cast<const PreparedScene*>(p.get())->doc);
                                     }});
    return ok;
}
