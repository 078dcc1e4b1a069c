// A classic script, which a browser runs also for a page opened as a file, where it refuses
// the page's modules: there the page only says how to open it.
if (location.protocol === "file:") document.documentElement.classList.add("zo-suboru");
