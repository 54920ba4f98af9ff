// The chosen language's own pictures (those with words), fetched before the
// game starts into the folder where the picture cache looks for them,
// /assets/images/LANG/: the browser downloads only this language's. A picture
// that does not arrive is drawn in English, said once in the console.
Module.preRun = [].concat(Module.preRun || [], function () {
  var code = Module.loorushPage.languageCode();
  var files = (self.loorushLanguagePictures || {})[code] || [];
  if (!files.length) return;
  addRunDependency('loorush-language-pictures');
  var folder = '/assets/images/' + code;
  Promise.all(files.map(function (url) {
    return fetch(url)
      .then(function (response) {
        if (!response.ok) throw new Error(url + ': ' + response.status);
        return response.arrayBuffer();
      })
      .then(function (bytes) { return { url: url, bytes: new Uint8Array(bytes) }; },
            function (error) { return { url: url, error: error }; });
  })).then(function (pictures) {
    FS.mkdirTree(folder);
    var lost = [];
    pictures.forEach(function (picture) {
      if (picture.error) lost.push(picture.url);
      else FS.writeFile(folder + '/' + picture.url.split('/').pop(), picture.bytes);
    });
    if (lost.length) console.warn('Loo Rush draws ' + lost.length + ' pictures in English: ' + lost.join(', ') + ' did not arrive');
    Module.loorushPage.keepOffline(files);
    removeRunDependency('loorush-language-pictures');
  });
});
