#pragma once
// Support for the advertising tests: a platform activity that writes down every call it gets, and a
// fixture with a fresh engine, a gateway on its own root object and helpers to send callbacks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/platform/PlatformBridge.h"
#include "services/SDKManager.h"
#include "support/EngineTest.h"

namespace testing_support {

// The calls as text: showRewardVideo(2), showToast("text"), initRewardVideo("id","open",2,-1).
class RecordingActivity : public engine::PlatformActivity {
public:
    explicit RecordingActivity(std::shared_ptr<std::vector<std::string>> log) : calls(std::move(log)) {}

    void Call(const std::string& method, const std::vector<engine::BridgeValue>& args) override {
        std::string line = method + "(";
        for (size_t i = 0; i < args.size(); ++i) {
            if (i) line += ",";
            if (const int* n = std::get_if<int>(&args[i])) {
                line += std::to_string(*n);
            } else {
                line += "\"" + std::get<std::string>(args[i]) + "\"";
            }
        }
        calls->push_back(line + ")");
    }

private:
    std::shared_ptr<std::vector<std::string>> calls;
};

class GatewayTest : public EngineTest {
protected:
    using Calls = std::vector<std::string>;

    // The platform side becomes the recorder.
    void OnPlatform() {
        engine::PlatformBridge::Get().SetActivity(std::make_unique<RecordingActivity>(calls));
    }

    // A gateway on a new root object of the active scene, with these settings.
    game::SDKManager& AddGateway(const game::AdParamsConfig& config = {}) {
        engine::SceneObject& object = scene->CreateObject("Gateway");
        game::SDKManager& gateway = object.AddComponent<game::SDKManager>();
        gateway.ApplyConfig(config);
        return gateway;
    }

    // A gateway that has run its Start, with the calls so far forgotten.
    game::SDKManager& StartedGateway(const game::AdParamsConfig& config = {}) {
        game::SDKManager& gateway = AddGateway(config);
        Frames(1);
        calls->clear();
        return gateway;
    }

    static std::string Body(const std::string& type, const std::string& param = "2",
                            const std::string& msg = "") {
        return R"({"type":")" + type + R"(","param":")" + param + R"(","msg":")" + msg + R"("})";
    }

    // A callback as the platform side sends it, delivered at the start of the next frame.
    void Send(const std::string& method, const std::string& body) {
        engine::PlatformBridge::Get().SendMessage(game::SDKManager::kObjectName, method, body);
        Frames(1);
    }

    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : *calls) n += c == call ? 1 : 0;
        return n;
    }

    std::shared_ptr<Calls> calls = std::make_shared<Calls>();
};

}  // namespace testing_support
