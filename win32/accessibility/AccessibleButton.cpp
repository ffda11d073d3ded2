/*
 * Answers WM_GETOBJECT for a button with a COM object wrapping the system's standard accessible
 * object for it. View passes each IDispatch and IAccessible call to that inner object, except the
 * button's own description and keyboard shortcut, which it serves from texts converted from UTF-8
 * when it is built. answer builds the inner object only for the client area, wraps it, hands the
 * wrapper to LresultFromObject and then drops its own reference. From then on the client's
 * references keep the wrapper alive, and the wrapper releases the inner object when its count
 * reaches zero.
 */
#include "accessibility/AccessibleButton.h"

#include <oleacc.h>

#include "WideText.h"

namespace tavimor::AccessibleButton {

namespace {

// IAccessible's interface id. (MinGW's libuuid holds no usable copy.)
constexpr GUID kAccessible = {
    0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

// Only the button itself, CHILDID_SELF held as a 4-byte integer, gets the wrapper's own answers.
// Any other child id, or a VARIANT of another type, goes to the inner object.
bool isSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// Hands every call to the system's view, but for the description and the shortcut.
class View final : public IAccessible {
public:
    View(IAccessible* inner, std::wstring description, std::wstring key)
        : inner_(inner), description_(std::move(description)), key_(std::move(key)) {}
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (object == nullptr) return E_POINTER;
        // For IUnknown, IDispatch and IAccessible the caller gets the wrapper with a reference
        // added. Any other interface is asked of the inner object, so that answer bypasses the
        // wrapper.
        if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDispatch) ||
            IsEqualIID(id, kAccessible)) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        return inner_->QueryInterface(id, object);
    }
    // The count changes atomically, so AddRef and Release from different threads keep it exact.
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = InterlockedDecrement(&references_);
        // The last release also drops the single reference to the inner object that answer handed
        // over.
        if (left == 0) {
            inner_->Release();
            delete this;
        }
        return left;
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        return inner_->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return inner_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return inner_->GetIDsOfNames(id, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                     DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                     UINT* wrong) override {
        return inner_->Invoke(member, id, locale, flags, parameters, result, exception, wrong);
    }

    // IAccessible: the two answers of its own
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
        // Children keep the system's description; only the button's own description is replaced.
        if (!isSelf(child)) return inner_->get_accDescription(child, text);
        if (text == nullptr) return E_POINTER;
        *text = SysAllocString(description_.c_str());
        return *text != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* text) override {
        // As with the description, only the button's own shortcut is replaced.
        if (!isSelf(child)) return inner_->get_accKeyboardShortcut(child, text);
        if (text == nullptr) return E_POINTER;
        *text = SysAllocString(key_.c_str());
        return *text != nullptr ? S_OK : E_OUTOFMEMORY;
    }

    // IAccessible: the system's answers
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return inner_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        return inner_->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return inner_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* text) override {
        return inner_->get_accName(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* text) override {
        return inner_->get_accValue(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        return inner_->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return inner_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* text) override {
        return inner_->get_accHelp(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return inner_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
        return inner_->get_accFocus(child);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return inner_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* text) override {
        return inner_->get_accDefaultAction(child, text);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        return inner_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override {
        return inner_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        return inner_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG left, LONG top, VARIANT* child) override {
        return inner_->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return inner_->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR text) override {
        return inner_->put_accName(child, text);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR text) override {
        return inner_->put_accValue(child, text);
    }

private:
    // The destructor is private, so the object can be destroyed only through Release.
    ~View() = default;

    // Owns one reference, taken over from CreateStdAccessibleObject in answer and released when
    // the wrapper dies.
    IAccessible* inner_;
    std::wstring description_;
    std::wstring key_;
    // Starts at 1 for the reference that answer holds until its own Release.
    LONG references_ = 1;
};

}  // namespace

LRESULT answer(HWND button, WPARAM wParam, LPARAM lParam, const std::string& description,
               const std::string& key) {
    // Only the client object is wrapped. Any other object id returns 0, leaving the system to give
    // its default answer.
    if (static_cast<LONG>(lParam) != static_cast<LONG>(OBJID_CLIENT)) return 0;
    IAccessible* inner = nullptr;
    // The standard object supplies the button's name, role, state, location and actions. If it
    // cannot be made, 0 again leaves the request to the system.
    if (FAILED(CreateStdAccessibleObject(button, static_cast<LONG>(OBJID_CLIENT), kAccessible,
                                         reinterpret_cast<void**>(&inner)))) {
        return 0;
    }
    // The texts are converted to wide strings once, here, instead of on each query.
    auto* view = new View(inner, toWide(description), toWide(key));
    // LresultFromObject takes what the client needs, so the reference from construction is dropped
    // right after.
    const LRESULT result = LresultFromObject(kAccessible, wParam, view);
    view->Release();
    return result;
}

}  // namespace tavimor::AccessibleButton
